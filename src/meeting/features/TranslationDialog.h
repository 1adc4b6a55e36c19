#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
struct Ui_TranslationDialog;

// One choosable row of the listener's dialog: a check mark, a flag and a text.
// A row never unchecks itself; the dialog does.
class TranslateItemView : public QWidget
{
    Q_OBJECT

public:
    enum Area {
        CloseChannel = 0,
        Chinese = 1,
        English = 2,
        Arabic = 3,
        German = 4,
        Russian = 5,
        French = 6,
        Korean = 7,
        Japanese = 8,
        Spanish = 9,
        Italian = 10,
        OriginalOff = 11,
        OriginalOn = 12,
        // A language outside the flag table: a language row without a flag.
        OtherLanguage = 13,
    };
    Q_ENUM(Area)

    TranslateItemView(QWidget* parent, QString text, TranslateItemView::Area area, int languageId);

    void setText(QString text);
    QString text() const;
    void setArea(TranslateItemView::Area area) { m_area = area; }
    TranslateItemView::Area getArea() const { return m_area; }
    int languageId() const { return m_languageId; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setDisabled(bool disabled);
    bool isDisabled() const { return m_disabled; }
    // The flag shown, empty for none.
    QString flagPath() const { return m_flagPath; }

    // The flag icon's name of an area; empty for the fixed rows.
    static QString iconName(Area area);
    // The area of a language by its English name.
    static Area areaOf(const QString& englishName);

signals:
    void checkStateChanged(bool ischeck, TranslateItemView::Area area, int languageId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _updateMark();

    QLabel* m_checkView = nullptr;
    QLabel* m_areaView = nullptr;
    QLabel* m_label = nullptr;
    bool m_checked = false;
    bool m_disabled = false;
    Area m_area = CloseChannel;
    int m_languageId = -1;
    QString m_flagPath;
};

// The listener's choice of an interpretation channel (or none), of the
// original sound and of its level; sent with "确定".
class TranslationDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit TranslationDialog(QWidget* parent);
    ~TranslationDialog() override;

    void refreshTranslationDialog();
    void showOriginalVoiceSlider(bool show);

    // Read by tests.
    TranslateItemView* closeChannelRow() const;
    TranslateItemView* originalOffRow() const;
    TranslateItemView* originalOnRow() const;
    const std::vector<TranslateItemView*>& languageRows() const { return items; }
    QWidget* slider() const;
    QLabel* forbidLabel() const;
    QWidget* sureButton() const;
    int selectedLanguage() const { return selectedLanguageId; }

signals:
    void sigTranslateDialogClose();

public slots:
    void onCheckStateChanged(bool ischecked, TranslateItemView::Area area, int languageId);
    void on_sure_btn_clicked();
    void sliderValueChanged(int value);
    void onTranslationConfMngmStatus(bool originalEnable, bool disableConfigOriginalChannel);

private:
    void _readAdaptor();
    void _addLanguageRows();
    void _applyOriginalRows();

    Ui_TranslationDialog* ui;
    std::vector<TranslateItemView*> items;
    int selectedLanguageId = -1;
    bool closeOriginal = false;
    bool disableConfigOriginalChannel = false;
    bool closeChannelChosen = false;
};
