#pragma once
// Where a questionnaire received from a colleague goes in the teacher's
// bank: an existing discipline and chapter, or new ones named in the dialog
// (proposed from the sender's), and the title it takes. "Importă" answers
// only once the destination is complete.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/teste/teste_biblioteca.h"

#include <QDialog>
#include <QList>
#include <QCoroTask>
#include <optional>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

class TesteImportDialog : public QDialog {
    Q_OBJECT
public:
    TesteImportDialog(AppContext &ctx, const json::object &pachet, QList<json::object> discipline, QWidget *parent = nullptr);

    // Set once "Importă" found a complete destination.
    const std::optional<TesteBiblioteca::Destinatie> &destinatie() const { return m_destinatie; }
    QPushButton *importButton() const { return m_importa; }
    bool capitoleLoading() const { return m_loading; }

    // Picks a discipline by value (TesteBiblioteca::nou for a new one).
    void selectDisciplina(qint64 value);
    void selectCapitol(qint64 value);
    // "Importă": asks for the import of a complete destination only; the
    // dialog stays open until the import succeeded (ui/widgets/dialog_save.h).
    void importa();

Q_SIGNALS:
    void importRequested();

private:
    QCoro::Task<void> loadCap(qint64 disciplinaId);
    void refresh();

    AppContext &m_ctx;
    QList<json::object> m_discipline;
    QList<json::object> m_capitole;
    std::optional<qint64> m_disc;
    std::optional<qint64> m_cap;
    bool m_loading = false;
    RequestGeneration m_loads;
    std::optional<TesteBiblioteca::Destinatie> m_destinatie;

    QLineEdit *m_titlu;
    QComboBox *m_discCombo;
    QWidget *m_nouBox;
    QLineEdit *m_discNoua;
    QLineEdit *m_capNouPentruDisc;
    QWidget *m_existBox;
    QProgressBar *m_progress;
    QLabel *m_capLabel = nullptr;
    QComboBox *m_capCombo;
    QWidget *m_capNouBox;
    QLineEdit *m_capNoua;
    QPushButton *m_importa;
};
