#pragma once
// The two questions asked before a secretariat document is issued: the
// certificate's number, date, purpose and attendance sentence, and the
// school situation's number, date and mentions. Each closes with its inputs
// on "Generează PDF" and with none on "Renunță"; a click beside it does not
// close it.
#include <QColor>
#include <QDate>
#include <QDialog>
#include <optional>

class DateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

struct AdeverintaInputs {
    std::optional<qint64> nr;
    std::optional<QDate> data;
    QString scop;
    QString frecventa;
    bool includeFrecventa = true;
};

struct SituatieInputs {
    std::optional<qint64> nr;
    std::optional<QDate> data;
    QString mentiuni;
};

// The number as typed: trimmed and read as a whole number; none when empty.
std::optional<qint64> numarInregistrare(const QString &text);

// What both questions share: their frame, with the title and the student's
// name, and what they ask first, the registration number and the date side
// by side; the number takes the focus.
class NrDataDialog : public QDialog {
    Q_OBJECT
public:
    DateField *dataField() const { return m_data; }

protected:
    struct Cadru {
        QString objectName;
        QString icon;
        QColor color;
        QString titlu;
        const char *rolGenereaza; // the role of "Generează PDF", or none
        QString nrHint;
    };
    NrDataDialog(const Cadru &c, const QString &numeElev, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    std::optional<qint64> nr() const;
    std::optional<QDate> data() const;

    QVBoxLayout *m_column; // the dialog's own fields go under the number and date
    QLineEdit *m_nr;
    DateField *m_data;
};

class AdeverintaDialog : public NrDataDialog {
    Q_OBJECT
public:
    AdeverintaDialog(const QString &numeElev, QWidget *parent = nullptr);
    AdeverintaInputs inputs() const;

private:
    QPlainTextEdit *m_scop;
    QCheckBox *m_include;
    QLabel *m_subtitlu;
    QWidget *m_frecventaBloc;
    QPlainTextEdit *m_frecventa;
};

class SituatieDialog : public NrDataDialog {
    Q_OBJECT
public:
    SituatieDialog(const QString &numeElev, QWidget *parent = nullptr);
    SituatieInputs inputs() const;

private:
    QPlainTextEdit *m_mentiuni;
};
