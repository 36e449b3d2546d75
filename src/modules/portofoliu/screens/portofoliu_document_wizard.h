#pragma once
// The fixed step-by-step generator of one portfolio document: class and
// student, subject and period, the kind's own details, confirmation; the
// steps a kind has follow from its rules. One generation request, then the
// result; "Înapoi la portofoliu" closes the wizard with true.
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/screens/portofoliu_wizard_baza.h"

#include <QList>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;
class Spinner;

class PortofoliuDocumentWizard : public PortofoliuWizardBaza {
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
    const std::optional<Student> &student() const { return m_elev; }
    // The label and value lines of the confirmation.
    QList<std::pair<QString, QString>> confirmationRows() const;
    void next();
    void back();

private:
    QList<ClassRoom> clasePotrivite(const QList<ClassRoom> &toate) override;
    bool cuElev() const override { return m_r.elev; }
    void refresh() override;
    void refreshAlegere() override { refresh(); }
    QCoro::Task<void> genereazaTask();
    QWidget *buildPas1();
    QWidget *buildPas2();
    QWidget *buildPas3();
    QWidget *buildPasFinal();
    QWidget *buildRezultat();
    QWidget *stepBody(Portofoliu::Pas p);
    void refreshPas1();
    void refreshFinal();

    Portofoliu::RegulaTip m_r;
    QList<Portofoliu::Pas> m_pasi;
    int m_current = 0;

    std::optional<QString> m_categorie;
    std::array<int, 7> m_scoruri{5, 5, 5, 5, 5, 5, 5};
    QString m_tipCes = QStringLiteral("altul");
    json::object m_initial; // the details as the wizard opens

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
    Spinner *m_eleviSpinner = nullptr;
    QWidget *m_elevBox = nullptr;
    QLabel *m_infoFaraElev = nullptr;
    // Step 2
    QWidget *m_disciplinaBox = nullptr;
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
