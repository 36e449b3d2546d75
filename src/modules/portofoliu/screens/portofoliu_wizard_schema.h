#pragma once
// The generator of a portfolio document whose kind carries an intake
// schema: an optional standard step (class, student, subject, period), the
// schema's own steps of typed fields, a summary with the context text, and
// the result view that opens the generated PDF or its editable page.
#include "core/net/latest_request.h"
#include "modules/portofoliu/portofoliu_schema.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Spinner;
class CampUi;

class PortofoliuWizardSchema : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    PortofoliuWizardSchema(AppContext &ctx, WizardParams params, PortofoliuSchema::Schema schema, QWidget *parent = nullptr);

    // Begun (past the first step, a field or the context typed) and not yet generated.
    bool hasUnsavedChanges() const override;

    // Tests open addresses through this instead of the desktop; true when opened.
    static std::function<bool(const QUrl &)> &openerForTests();

    const PortofoliuSchema::Schema &schema() const { return m_s; }
    PortofoliuSchema::Raspunsuri &raspunsuri() { return m_r; }
    int currentStep() const { return m_current; }
    QString counterText() const;
    bool hasResult() const { return m_result.has_value(); }
    const QList<ClassRoom> &classes() const { return m_clase; }
    const QList<Student> &students() const { return m_elevi; }
    MessageBar *messageBar() const { return m_bar; }
    // The summary's rows: label and value.
    QList<std::pair<QString, QString>> summaryRows() const;
    void next();
    void back();
    void genereaza() { genereazaTask(); }

    // --- for the field controls ---
    void changed(const QString &key, CampUi *from);
    void message(const QString &text, bool error);
    void pickFile(const QString &key, const QStringList &extensii, qint64 maxMb);

private:
    QCoro::Task<void> loadClaseTask();
    QCoro::Task<void> loadDisciplineTask();
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> genereazaTask();
    QCoro::Task<void> deschideTask(QString adresa);
    QWidget *buildPasStandard();
    QWidget *buildPasAditional(int index);
    QWidget *buildPasFinal();
    QWidget *buildRezultat();
    void chooseClass(int index);
    void refresh();
    void refreshStandard();
    void refreshFinal();
    std::optional<QString> validareCurent() const;

    AppContext &m_ctx;
    WizardParams m_p;
    PortofoliuSchema::Schema m_s;
    PortofoliuSchema::Raspunsuri m_r;
    int m_current = 0;

    QList<ClassRoom> m_clase;
    bool m_claseLoading = true;
    bool m_faraPotrivire = false;
    std::optional<ClassRoom> m_clasa;
    QList<Student> m_elevi;
    bool m_eleviLoading = false;
    std::optional<Student> m_elev;
    QList<Subject> m_discipline;
    std::optional<Subject> m_disciplina;
    QString m_perioada;
    bool m_generating = false;
    std::optional<json::object> m_result;
    bool m_opened = false; // built: later changes are the user's
    bool m_edited = false;
    RequestGeneration m_eleviLoads;

    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QStackedWidget *m_steps;
    QProgressBar *m_progress;
    QPushButton *m_back;
    QLabel *m_counter;
    QPushButton *m_forward;
    QPushButton *m_generate;
    Spinner *m_ring;
    QList<CampUi *> m_campuri;
    // standard step
    Spinner *m_claseSpinner = nullptr;
    QLabel *m_faraClase = nullptr;
    QLabel *m_avertisment = nullptr;
    QWidget *m_clasaBox = nullptr;
    QComboBox *m_clasaCombo = nullptr;
    Spinner *m_eleviSpinner = nullptr;
    QWidget *m_elevBox = nullptr;
    QComboBox *m_elevCombo = nullptr;
    QLabel *m_faraElevi = nullptr;
    QWidget *m_disciplinaBox = nullptr;
    QComboBox *m_disciplinaCombo = nullptr;
    QWidget *m_perioadaBox = nullptr;
    QComboBox *m_perioadaCombo = nullptr;
    QLabel *m_nivelClasa = nullptr;
    // summary
    QVBoxLayout *m_summary = nullptr;
    QPlainTextEdit *m_context = nullptr;
};
