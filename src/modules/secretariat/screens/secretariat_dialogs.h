#pragma once
// The two questions asked before a secretariat document is issued: the
// certificate's number, date, purpose and attendance sentence, and the
// school situation's number, date and mentions. Each closes with its inputs
// on "Generează PDF" and with none on "Renunță"; a click beside it does not
// close it.
#include <QDate>
#include <QDialog>
#include <optional>

class DateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

class AdeverintaDialog : public QDialog {
    Q_OBJECT
public:
    AdeverintaDialog(const QString &numeElev, QWidget *parent = nullptr);
    AdeverintaInputs inputs() const;
    DateField *dataField() const { return m_data; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLineEdit *m_nr;
    DateField *m_data;
    QPlainTextEdit *m_scop;
    QCheckBox *m_include;
    QLabel *m_subtitlu;
    QWidget *m_frecventaBloc;
    QPlainTextEdit *m_frecventa;
};

class SituatieDialog : public QDialog {
    Q_OBJECT
public:
    SituatieDialog(const QString &numeElev, QWidget *parent = nullptr);
    SituatieInputs inputs() const;
    DateField *dataField() const { return m_data; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLineEdit *m_nr;
    DateField *m_data;
    QPlainTextEdit *m_mentiuni;
};
