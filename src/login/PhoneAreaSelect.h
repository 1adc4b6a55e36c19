#pragma once

#include "ui/framework/BaseWidget.h"

#include <QMap>
#include <QModelIndex>
#include <functional>

class QFrame;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

// A drop-down panel listing every country or region with its calling code,
// in pinyin order of the Chinese names, named in the interface language. A
// click on a row reports code and name to the owner's callback; a press
// anywhere outside the open panel only closes it.
class PhoneAreaSelect : public BaseWidget
{
    Q_OBJECT

public:
    PhoneAreaSelect(int mode, QWidget* parent = nullptr);
    ~PhoneAreaSelect() override;

    void resizeContent(int width, int height);
    int mode() const { return m_mode; }
    QListView* listView() const;
    QStandardItemModel* model() const { return m_model; }

    // Set by the owner before each showing.
    std::function<void(int code, QString name)> m_callback;

    // "csName" → code for every entry of the country list.
    static void loadJsonInfoIntoMap(QMap<QString, int>& map);

public slots:
    void on_listView_clicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form;
    void loadJsonInfo();

    Form* m_form = nullptr;
    QStandardItemModel* m_model = nullptr;
    int m_mode = 0;
    bool m_watchingApplication = false;
};
