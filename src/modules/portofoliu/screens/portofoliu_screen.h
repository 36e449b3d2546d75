#pragma once
// The teacher's portfolio: two notices and the legal frame, the way to the
// portfolio's status, the generators of new documents grouped by the five
// legal sections, the teacher's documents with their search, sort, filters
// and actions (registration data, PDF, editable copy, deletion), the upload
// of a scanned document, the portfolio index (OPIS) and a feedback block.
// One load fills everything; the newest load is the one shown.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/portofoliu/portofoliu_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppContext;
class MessageBar;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StatusView;
class QWidget;

class PortofoliuScreen : public QWidget {
    Q_OBJECT
public:
    explicit PortofoliuScreen(AppContext &ctx, QWidget *parent = nullptr);

    void _loadAll() { loadAllTask(); }
    void _uploadDocument();
    // Opens the generation of a template's kind: the wizard, or the refusal
    // of a class-master kind for a teacher who is not one.
    void _genereazaDocument(const json::object &tpl) { genereazaTask(tpl); }
    void openStadiu();
    // The scanned upload of one kind (the status card's shortcut).
    void _uploadDocumentTipDirect(const QString &cod, const QString &denumire) { uploadTipDialog(cod, denumire); }
    void _editeazaNrDataInreg(const json::object &doc);
    void _stergeDocument(const json::object &doc);
    void _genereazaOpis() { opisTask(); }
    // The completeness card of the last load; nothing without a status.
    void _buildStadiuCard();

    // --- for tests ---
    bool isLoading() const { return m_loading; }
    const QList<json::object> &documents() const { return m_docs; }
    const QList<json::object> &shown() const { return m_shown; }
    const QList<json::object> &templates() const { return m_templates; }
    bool esteDiriginte() const { return m_diriginte; }
    const QString &clasaDiriginte() const { return m_clasaDiriginte; }
    const json::object &stadiu() const { return m_stadiu; }
    const Portofoliu::Filtre &filtre() const { return m_filtre; }
    const QString &templateQuery() const { return m_templateQuery; }
    bool bannerExpandat() const { return m_bannerExpandat; }
    MessageBar *messageBar() const { return m_bar; }
    StatusView *statusView() const { return m_status; }
    // Cards built at once; the rest come with "Arată mai multe".
    static constexpr int cardPage = 40;

Q_SIGNALS:
    // The status screen closed on a kind to generate.
    void kindChosen(const QString &tip);

private:
    QCoro::Task<void> loadAllTask();
    QCoro::Task<void> genereazaTask(json::object tpl);
    void rebuildGeneratori();
    // A direct upload of one kind describes itself by the file's name. From
    // a dialog, which stays open until the upload succeeded.
    QCoro::Task<void> uploadTask(QString tip, QString titlu, QString descriere, QString nr, QString data,
                                 bool directTip, QPointer<QDialog> from);
    void uploadTipDialog(const QString &cod, const QString &denumire);
    QCoro::Task<void> salveazaInregTask(qint64 id, QString nr, QString data, QPointer<QDialog> from);
    // A failure in the dialog it came from, else on the screen's bar.
    void failed(const QString &text, QDialog *from);
    QCoro::Task<void> stergeTask(qint64 id);
    QCoro::Task<void> opisTask();
    QCoro::Task<void> deschideLink(QString link);
    QWidget *buildBannerLegal();
    QWidget *buildBlocFeedback();
    void _aplicaFiltreSiSortare();
    void refreshSelectors();
    void rebuildCards();
    void addCards(int count);
    QWidget *_buildCardDocument(const json::object &doc) const;
    QString numeTip(const QString &tip, const json::object &doc) const;

    AppContext &m_ctx;
    MessageBar *m_bar;
    StatusView *m_status;
    QWidget *m_stadiuSlot = nullptr;
    QWidget *m_generatori = nullptr;
    QVBoxLayout *m_sectiuni = nullptr;
    QLineEdit *m_templateSearch = nullptr;
    QWidget *m_noMatch = nullptr;
    QLabel *m_noMatchText = nullptr;
    QWidget *m_emptyBox = nullptr;
    QLabel *m_header = nullptr;
    QComboBox *m_sort = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_tipBox = nullptr;
    QWidget *m_clasaBox = nullptr;
    QWidget *m_anBox = nullptr;
    QComboBox *m_tip = nullptr;
    QComboBox *m_clasa = nullptr;
    QComboBox *m_an = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QPushButton *m_more = nullptr;
    QLabel *m_empty = nullptr;
    int m_cardsShown = 0;
    bool m_opening = false; // a generation entry is fetching its template

    RequestGeneration m_loads;
    bool m_loading = true;
    QList<json::object> m_docs;
    QList<json::object> m_shown;
    QList<json::object> m_templates;
    QHash<QString, QString> m_numeTip; // tip_document -> denumire_oficiala
    bool m_diriginte = false;
    QString m_clasaDiriginte;
    json::object m_stadiu;
    Portofoliu::Filtre m_filtre;
    QString m_templateQuery;
    bool m_bannerExpandat = false;
    // Sections the teacher opened or closed by hand, until the query changes.
    QHash<QString, bool> m_sectiuneDeschisa;
};
