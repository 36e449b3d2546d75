#pragma once
// The secretary's report hub: the catalogue of reports on the left, the
// options of the selected one on the right, and the generation that asks the
// report script for the document, checks that a document came, saves it in
// Downloads (else a private folder) and opens it.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/rapoarte/rapoarte_secretar.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QVBoxLayout;
class QWidget;

class RapoarteSecretarScreen : public QWidget {
    Q_OBJECT
public:
    explicit RapoarteSecretarScreen(AppContext &ctx, QWidget *parent = nullptr);

    const Rapoarte::Selectie &selectie() const { return m_sel; }
    bool isGenerating() const { return m_generating; }
    bool claseLoading() const { return m_claseLoading; }
    const QList<Rapoarte::Clasa> &clase() const { return m_clase; }
    const QList<Rapoarte::Clasa> &claseCorig() const { return m_claseCorig; }
    const QList<json::object> &cadre() const { return m_cadre; }
    MessageBar *messageBar() const { return m_bar; }
    QWidget *overlay() const { return m_overlay; }

    // A tap on a catalogue tile.
    void tap(const QString &id);
    void setScoala(bool on);
    void setClasa(int index);
    void setCadru(const std::optional<QString> &cnp);
    void setFormat(const QString &format);
    void setMoment(const QString &moment);
    void setPrag(bool corig, const QString &text);
    void _genereaza() { generateTask(); }
    void _cereRaport();
    // Where reports go (tests point it elsewhere).
    static void setDownloadsForTests(std::optional<QString> folder);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> loadClaseTask();
    QCoro::Task<void> ensureClaseCorigTask();
    QCoro::Task<void> ensureCadreTask();
    QCoro::Task<void> generateTask();
    void rebuildCatalog();
    void rebuildOptions();
    QWidget *tile(const Rapoarte::Raport &r);

    AppContext &m_ctx;
    Rapoarte::Selectie m_sel;
    bool m_generating = false;
    bool m_claseLoading = true;
    bool m_corigLoading = false;
    bool m_corigLoaded = false;
    bool m_cadreLoading = false;
    bool m_cadreLoaded = false;
    int m_corigAsked = 0;
    int m_cadreAsked = 0;
    QList<Rapoarte::Clasa> m_clase;
    QList<Rapoarte::Clasa> m_claseCorig;
    QList<json::object> m_cadre;
    MessageBar *m_bar;
    QVBoxLayout *m_catalog;
    QVBoxLayout *m_options;
    QWidget *m_overlay;
    QLabel *m_overlayText;
};
