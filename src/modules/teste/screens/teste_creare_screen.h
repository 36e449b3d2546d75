#pragma once
// The "Creare" tab: a new knowledge test or satisfaction questionnaire under
// a discipline and optionally a chapter of the teacher's bank, made by hand
// (title only, questions added later in the editor) or from questions the
// server generates, which the teacher looks over and prunes before saving.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/teste/test_records.h"
#include "ui/unsaved_changes.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Spinner;

class TesteCreareScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit TesteCreareScreen(AppContext &ctx, QWidget *parent = nullptr);

    // A title or theme typed, or generated questions, not yet saved.
    bool hasUnsavedChanges() const override;

    // The eight class levels, in the order the list shows them.
    static const QStringList &niveluri();
    // The circle label of a variant: "A" to "H", then the position plus 1.
    static QString eticheta(int index);

    bool esteSatisfactie() const { return m_tip == QLatin1String("satisfactie"); }
    const QString &tip() const { return m_tip; }
    bool disciplineLoading() const { return m_disciplineLoading; }
    bool capitoleLoading() const { return m_capitoleLoading; }
    bool generating() const { return m_generating; }
    bool saving() const { return m_saving; }
    const QList<json::object> &discipline() const { return m_discipline; }
    const QList<json::object> &capitole() const { return m_capitole; }
    const std::optional<json::object> &disciplina() const { return m_disciplina; }
    const QList<IntrebareAI> &intrebari() const { return m_intrebari; }
    MessageBar *messageBar() const { return m_bar; }

    void setTip(const QString &tip);
    void setModGenerat(bool generat);
    // Picks the discipline of this id (nothing when none matches).
    void _onDisciplinaChanged(qint64 id);
    void selectCapitol(int index);
    void _genereazaCuAI() { genereazaTask(); }
    void _salveaza() { salveazaTask(); }
    void removeIntrebare(int index);

private:
    QCoro::Task<void> loadDiscipline();
    QCoro::Task<void> loadCapitole(json::object disciplina);
    QCoro::Task<void> genereazaTask();
    QCoro::Task<void> salveazaTask();
    QWidget *buildForm();
    QWidget *buildTipCard();
    QWidget *buildModeCard();
    QWidget *buildAIPanel();
    QWidget *intrebareCard(int index, const IntrebareAI &q);
    void refresh();
    void rebuildPreview();
    void fillDiscipline();
    void fillCapitole();
    void showError(const QString &text);

    AppContext &m_ctx;
    QList<json::object> m_discipline;
    QList<json::object> m_capitole;
    std::optional<json::object> m_disciplina;
    std::optional<json::object> m_capitol;
    QString m_nivel = QStringLiteral("Clasa a VI-a");
    int m_nr = 10;
    QString m_tipIntrebare = QStringLiteral("mix");
    QString m_tip = QStringLiteral("test_cunostinte");
    bool m_generat = false;
    bool m_disciplineLoading = true;
    bool m_capitoleLoading = false;
    bool m_generating = false;
    bool m_saving = false;
    bool m_saved = false;
    QList<IntrebareAI> m_intrebari;

    RequestGeneration m_discLoads;
    RequestGeneration m_capLoads;
    RequestGeneration m_generations;

    QStackedWidget *m_pages;
    MessageBar *m_bar;
    QFrame *m_tipCard = nullptr;
    QPushButton *m_evaluare = nullptr;
    QPushButton *m_satisfactie = nullptr;
    QPushButton *m_manual = nullptr;
    QPushButton *m_ai = nullptr;
    QComboBox *m_discCombo = nullptr;
    QComboBox *m_capCombo = nullptr;
    Spinner *m_capSpinner = nullptr;
    QLineEdit *m_titlu = nullptr;
    QLineEdit *m_tema = nullptr;
    QComboBox *m_nivelCombo = nullptr;
    QWidget *m_manualInfo = nullptr;
    QWidget *m_aiPanel = nullptr;
    QWidget *m_tipRow = nullptr;
    QList<QPushButton *> m_nrButtons;
    QList<QPushButton *> m_tipButtons;
    QPushButton *m_genereaza = nullptr;
    QWidget *m_preview = nullptr;
    QVBoxLayout *m_previewList = nullptr;
    QLabel *m_previewCount = nullptr;
    QLabel *m_manualNote = nullptr;
    QPushButton *m_regenereaza = nullptr;
    QPushButton *m_salveaza = nullptr;
};
