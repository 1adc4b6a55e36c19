#pragma once

#include "sdk/ZkTranslationSource.h"
#include "ui/framework/BaseWidget.h"
#include "ui/framework/FramelessDialog.h"

class QFrame;
class QLabel;
struct Ui_TranslatorDialog;
struct Ui_TranslatePassView;

// Tells the local participant of the appointment as interpreter and shows the
// pair of languages; its confirmation hands the state back.
class TranslatorDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit TranslatorDialog(QWidget* parent);
    ~TranslatorDialog() override;

    void setData(const Translate::TranlationSource& state);
    QString readStyleSheet(const QString& path) const;

    // Read by tests.
    QString originalText() const;
    QString translateText() const;
    QString originalFlag() const { return m_originalFlag; }
    QString translateFlag() const { return m_translateFlag; }
    QWidget* sureButton() const;

signals:
    void sigSureTranslate(const Translate::TranlationSource& translation);

public slots:
    void on_sure_button_clicked();

private:
    Ui_TranslatorDialog* ui;
    Translate::TranlationSource translation;
    QString m_originalFlag;
    QString m_translateFlag;
};

// The interpreter's floating switch between the two languages of the pair;
// a press on a side makes it the language spoken into.
class TranslatePassView : public BaseWidget
{
    Q_OBJECT

public:
    explicit TranslatePassView(QWidget* parent);
    ~TranslatePassView() override;

    void setData(const Translate::TranlationSource& state);

    // Read by tests.
    int currentLanguage() const { return currentLanguageId; }
    QFrame* leftFrame() const;
    QFrame* rightFrame() const;
    QString leftText() const;
    QString rightText() const;

signals:
    void sigToLanguageIdChanged(int languageId);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Ui_TranslatePassView* ui;
    // Shows the first or the second language of the pair as the one spoken into.
    void _markCurrent(bool first);

    Translate::TranlationSource translation;
    int currentLanguageId = -1;
};

namespace Translate {
// The two languages of the interpreter's pair as the state names them;
// a missing one stays empty.
void findPair(const TranlationSource& state, Language& first, Language& second);
// The name shown for a language in the application's language.
QString shownName(const Language& language);
} // namespace Translate
