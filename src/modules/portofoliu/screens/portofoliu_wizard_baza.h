#pragma once
// What the two document wizards share: how they are opened, the frame above
// their pages, the standard choices of class, student and subject with the
// lists behind them, and the one generation request. Each wizard lays out
// its own steps and says how its lists read.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/portofoliu/portofoliu_api_service.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QStackedWidget;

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

class PortofoliuWizardBaza : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    bool hasResult() const { return m_result.has_value(); }
    const QList<ClassRoom> &classes() const { return m_clase; }
    const QList<Student> &students() const { return m_elevi; }
    MessageBar *messageBar() const { return m_bar; }

protected:
    // How the lists read in their drop-downs.
    struct Liste {
        int latime;        // where a long name is cut
        bool numarElevi;   // a class shows its count of students
        bool faraBlocati;  // blocked students are not offered
        bool tooltipElev;  // a student's whole name shows on hover
        bool idDisciplina; // a subject's item carries its id
    };
    // The app bar and the message bar above the page stack.
    PortofoliuWizardBaza(AppContext &ctx, WizardParams params, Liste liste, QWidget *parent);

    // The classes of the teacher's this kind is offered for.
    virtual QList<ClassRoom> clasePotrivite(const QList<ClassRoom> &toate) = 0;
    // Whether choosing a class loads its students.
    virtual bool cuElev() const = 0;
    // After a list arrived, a class was chosen or the generation changed state.
    virtual void refresh() = 0;
    // After a student or a subject was chosen.
    virtual void refreshAlegere() = 0;

    QCoro::Task<void> loadClaseTask();
    QCoro::Task<void> loadDisciplineTask();
    QCoro::Task<void> loadEleviTask();
    void chooseClass(int index);
    void chooseElev(int index);
    void chooseDisciplina(int index);
    // The request's kind, class, school year, county, subject, period and context.
    DocumentGenerareCerere cerereStandard(const QString &context) const;
    // Sends the request; true with m_result set. False when it was refused
    // (the message shows) or the wizard closed meanwhile: then nothing of the
    // wizard may be touched.
    QCoro::Task<bool> trimite(DocumentGenerareCerere c, QString prefixEroare);
    // Shows the result page in place of the steps.
    void showRezultat(QWidget *page);
    // "Înapoi la portofoliu": closes the wizard with true.
    void inapoiLaPortofoliu();

    AppContext &m_ctx;
    WizardParams m_p;
    Liste m_liste;
    QList<ClassRoom> m_clase;
    bool m_claseLoading = true;
    std::optional<ClassRoom> m_clasa;
    QList<Student> m_elevi;
    bool m_eleviLoading = false;
    std::optional<Student> m_elev;
    QList<Subject> m_discipline;
    std::optional<Subject> m_disciplina;
    QString m_perioada = QStringLiteral("anual");
    bool m_generating = false;
    std::optional<json::object> m_result;
    RequestGeneration m_eleviLoads;

    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QComboBox *m_clasaCombo = nullptr;
    QComboBox *m_elevCombo = nullptr;
    QComboBox *m_disciplinaCombo = nullptr;
};
