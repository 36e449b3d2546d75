#pragma once
// The subject templates manager: the templates of one level (or of all),
// added, edited, duplicated and deleted through the template editor; the
// cached lists and the cached template are discarded after every change so
// that the next view reads them again.
#include "modules/foi_matricole/foi_matricole_providers.h"

#include <QCoroTask>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>
#include <optional>

class AppContext;
class MessageBar;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTableView;

class TemplateManagerScreen : public QWidget {
    Q_OBJECT
public:
    enum Coloana { Actiuni, Denumire, Nivel, NrDiscipline, Modificat, NumarColoane };

    explicit TemplateManagerScreen(AppContext &ctx, QWidget *parent = nullptr);

    std::optional<NivelFM> filtru() const { return m_filtru; }
    void setFiltru(std::optional<NivelFM> n);
    QTableView *tabel() const { return m_tabel; }
    QStandardItemModel *model() const { return m_model; }

    // The deletion question (not shown): accepted means delete.
    static QDialog *dialogStergere(QWidget *parent, const QString &denumire);
    // The level's chip: its label on the lightest shade of its colour.
    static QWidget *_chipNivel(NivelFM n);

    QCoro::Task<void> _adauga();
    QCoro::Task<void> _editeaza(TemplateDisciplineSummary t);
    QCoro::Task<void> _duplica(TemplateDisciplineSummary t);
    QCoro::Task<void> _confirmaStergere(TemplateDisciplineSummary t);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void watch();
    void render();
    void chipuri();
    void invalideazaListe();
    void snack(const QString &text, int level);
    QCoro::Task<std::optional<TemplateDiscipline>> incarcaSablon(qint64 id, QString *eroare);

    AppContext &m_ctx;
    std::optional<NivelFM> m_filtru;
    std::shared_ptr<LoadingValue<QList<TemplateDisciplineSummary>>> m_lista;
    MessageBar *m_bar;
    QWidget *m_chipuri;
    QStackedWidget *m_zona;
    QLabel *m_eroare;
    QLabel *m_golText;
    QTableView *m_tabel;
    QStandardItemModel *m_model;
};
