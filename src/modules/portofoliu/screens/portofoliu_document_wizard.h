#pragma once
// The fixed step-by-step generator of one portfolio document: class and
// student, subject and period, the kind's own details, confirmation; the
// steps a kind has follow from its rules. One generation request, then the
// result; "Înapoi la portofoliu" closes the wizard with true.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class Spinner;

// What the opener gives the wizard.
struct WizardParams {
    QString tip;
    QString denumire;
    QString claseAplicabile = QStringLiteral("all");
    bool ai = false;
    std::optional<QString> clasaDiriginte; // only for the class-master kinds

    QVariantMap toExtra() const;
    // None when the kind is missing.
    static std::optional<WizardParams> fromExtra(const QVariantMap &extra);
};

class PortofoliuDocumentWizard : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit PortofoliuDocumentWizard(AppContext &ctx, WizardParams params, QWidget *parent = nullptr);

    // Begun (past the first step, or details typed) and not yet generated.
    bool hasUnsavedChanges() const override;

    // The seven aptitudes: {key, label}, in display order.
    static const QList<std::pair<QString, QString>> &aptitudini();
    static const QList<std::pair<QString, QString>> &perioade();
    static const QList<std::pair<QString, QString>> &categoriiPii();
    static const QList<std::pair<QString, QString>> &tipuriCes();
    static QString infoFaraElev(const QString &tip);
    static QString hintTemaPerTip(const QString &tip);

    // The kind-specific fields of the request, from the current choices.
    json::object _campuriSpecifice() const;
    void _genereaza() { genereazaTask(); }

    // --- for tests ---
    const QList<Portofoliu::Pas> &steps() const { return m_pasi; }
    int currentStep() const { return m_current; }
    QString stepTitle(int i) const;
    bool classesLoading() const { return m_claseLoading; }
    bool studentsLoading() const { return m_eleviLoading; }
    bool isGenerating() const { return m_generating; }
    bool hasResult() const { return m_result.has_value(); }
    const QList<ClassRoom> &classes() const { return m_clase; }
    const QList<Student> &students() const { return m_elevi; }
    const std::optional<Student> &student() const { return m_elev; }
    MessageBar *messageBar() const { return m_bar; }
    // The label and value lines of the confirmation.
    QList<std::pair<QString, QString>> confirmationRows() const;
    void next();
    void back();

private:
    QCoro::Task<void> loadClaseTask();
    QCoro::Task<void> loadDisciplineTask();
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> genereazaTask();
    void chooseClass(int index);
    QWidget *buildPas1();
    QWidget *buildPas2();
    QWidget *buildPas3();
    QWidget *buildPasFinal();
    QWidget *buildRezultat();
    QWidget *stepBody(Portofoliu::Pas p);
    void refresh();
    void refreshPas1();
    void refreshFinal();

    AppContext &m_ctx;
    WizardParams m_p;
    Portofoliu::RegulaTip m_r;
    QList<Portofoliu::Pas> m_pasi;
    int m_current = 0;

    QList<ClassRoom> m_clase;
    bool m_claseLoading = true;
    std::optional<ClassRoom> m_clasa;
    QList<Student> m_elevi;
    bool m_eleviLoading = false;
    std::optional<Student> m_elev;
    QList<Subject> m_discipline;
    std::optional<Subject> m_disciplina;
    QString m_perioada = QStringLiteral("anual");
    std::optional<QString> m_categorie;
    std::array<int, 7> m_scoruri{5, 5, 5, 5, 5, 5, 5};
    QString m_tipCes = QStringLiteral("altul");
    bool m_generating = false;
    std::optional<json::object> m_result;
    json::object m_initial; // the details as the wizard opens
    RequestGeneration m_eleviLoads;

    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QVBoxLayout *m_stepper = nullptr;
    QWidget *m_resultPage = nullptr;
    struct StepUi {
        QLabel *number;
        QLabel *title;
        QWidget *body;
        QPushButton *forward;
        QPushButton *backButton;
        Spinner *ring;
    };
    QList<StepUi> m_ui;
    // Step 1
    Spinner *m_claseSpinner = nullptr;
    QLabel *m_faraClase = nullptr;
    QWidget *m_clasaBox = nullptr;
    QComboBox *m_clasaCombo = nullptr;
    Spinner *m_eleviSpinner = nullptr;
    QWidget *m_elevBox = nullptr;
    QComboBox *m_elevCombo = nullptr;
    QLabel *m_infoFaraElev = nullptr;
    // Step 2
    QWidget *m_disciplinaBox = nullptr;
    QComboBox *m_disciplinaCombo = nullptr;
    QComboBox *m_perioadaCombo = nullptr;
    // Step 3: the nine texts and the choices
    QComboBox *m_categorieCombo = nullptr;
    QList<QSlider *> m_sliders;
    QPlainTextEdit *m_interese = nullptr;
    QPlainTextEdit *m_obsDiriginte = nullptr;
    QPlainTextEdit *m_obsConsilier = nullptr;
    QComboBox *m_cesCombo = nullptr;
    QLineEdit *m_nrCertificat = nullptr;
    QLineEdit *m_tema = nullptr;
    QLineEdit *m_cadruObservat = nullptr;
    QLineEdit *m_dataActivitate = nullptr;
    QLineEdit *m_rol = nullptr;
    QPlainTextEdit *m_context = nullptr;
    // Confirmation
    QLabel *m_summaryHead = nullptr;
    QVBoxLayout *m_summaryRows = nullptr;
};
