#pragma once
// The unit data printed on every matriculation sheet and certificate of
// studies (director, secretary, letterhead, ministry, CIF), read from the
// server when the dialog opens and written back on "Salvează"; after a
// successful save the dialog closes by itself two seconds later. Opened from
// the sheet list and from the scholarship screen. Also the bullet line of the
// sheet list's deletion notice.
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QDialog>
#include <optional>

class AppContext;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class Spinner;

class DateUnitateDialog : public QDialog {
    Q_OBJECT
public:
    static inline const QString ministerImplicit = QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII");
    static constexpr int inchidereMs = 2000;

    explicit DateUnitateDialog(AppContext &ctx, QWidget *parent = nullptr);

    // Shows the dialog modally; true when it closed after a successful save.
    static bool deschide(AppContext &ctx, QWidget *parent);

    bool seIncarca() const { return m_seIncarca; }
    bool salvare() const { return m_salvare; }
    QString eroare() const { return m_eroare.value_or(QString()); }
    QString succes() const { return m_succes.value_or(QString()); }

    QCoro::Task<void> _incarca();
    QCoro::Task<void> _salveaza();

    void done(int r) override;

private:
    QWidget *_formContent();
    QWidget *_camp(QWidget *field, const QString &label, const QString &hint, std::optional<int> maxChars = {},
                   int maxLines = 1, bool multiline = false);
    void refresh();

    AppContext &m_ctx;
    QLineEdit *m_directorCtrl;
    QLineEdit *m_secretarCtrl;
    QPlainTextEdit *m_antetCtrl;
    QLineEdit *m_ministerCtrl;
    QLineEdit *m_cifCtrl;
    bool m_seIncarca = true;
    bool m_salvare = false;
    // The stored data could not be read: saving would overwrite them with empty texts.
    bool m_incarcareEsuata = false;
    std::optional<QString> m_eroare;
    std::optional<QString> m_succes;

    RequestGeneration m_loads;
    DebounceTimer m_inchidere{inchidereMs};

    QStackedWidget *m_pages = nullptr;
    QFrame *m_eroareBox = nullptr;
    QLabel *m_eroareText = nullptr;
    QPushButton *m_reincearca = nullptr;
    QFrame *m_succesBox = nullptr;
    QLabel *m_succesText = nullptr;
    QPushButton *m_renunta = nullptr;
    QPushButton *m_salveaza = nullptr;
    Spinner *m_salveazaSpinner = nullptr;
};

// One bullet line of the sheet deletion notice: a red delete icon and the text.
class LinieInfo : public QWidget {
    Q_OBJECT
public:
    explicit LinieInfo(const QString &text, QWidget *parent = nullptr);
};
