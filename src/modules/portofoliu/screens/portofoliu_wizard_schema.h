#pragma once
// The generator of a portfolio document whose kind carries an intake
// schema: an optional standard step (class, student, subject, period), the
// schema's own steps of typed fields, a summary with the context text, and
// the result view that opens the generated PDF or its editable page.
#include "modules/portofoliu/portofoliu_schema.h"
#include "modules/portofoliu/screens/portofoliu_wizard_baza.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Spinner;
class CampUi;

class PortofoliuWizardSchema : public PortofoliuWizardBaza {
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
    QList<ClassRoom> clasePotrivite(const QList<ClassRoom> &toate) override;
    bool cuElev() const override { return m_s.needsElev; }
    void refresh() override;
    void refreshAlegere() override { refreshFinal(); }
    QCoro::Task<void> genereazaTask();
    QCoro::Task<void> deschideTask(QString adresa);
    QWidget *buildPasStandard();
    QWidget *buildPasAditional(int index);
    QWidget *buildPasFinal();
    QWidget *buildRezultat();
    void refreshStandard();
    void refreshFinal();
    std::optional<QString> validareCurent() const;

    PortofoliuSchema::Schema m_s;
    PortofoliuSchema::Raspunsuri m_r;
    int m_current = 0;

    bool m_faraPotrivire = false;
    bool m_opened = false; // built: later changes are the user's
    bool m_edited = false;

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
    Spinner *m_eleviSpinner = nullptr;
    QWidget *m_elevBox = nullptr;
    QLabel *m_faraElevi = nullptr;
    QWidget *m_disciplinaBox = nullptr;
    QWidget *m_perioadaBox = nullptr;
    QComboBox *m_perioadaCombo = nullptr;
    QLabel *m_nivelClasa = nullptr;
    // summary
    QVBoxLayout *m_summary = nullptr;
    QPlainTextEdit *m_context = nullptr;
};
