#pragma once
// State holders of the matriculation-sheet screens: the paged sheet list,
// the debounced catalogue search, the full document, the own student base
// (page and search), the template list and one template. Each one calls one
// fm_* action of the platform client and turns the reply into records;
// nothing outlives its last watcher.
#include "core/debounce_timer.h"
#include "core/loading_family.h"
#include "core/loading_notifier.h"
#include "core/net/latest_request.h"
#include "modules/foi_matricole/foaie_matricola.h"
#include "modules/foi_matricole/template_discipline.h"

#include <QHash>
#include <memory>
#include <optional>

class ApiService;

struct FmListaState {
    NivelFM nivel = NivelFM::gim;
    std::optional<QString> tipFiltru;
    qint64 page = 1;
    static constexpr qint64 perPage = 50;
    QString query;
    QList<DocumentMaster> rows;
    qint64 total = 0;
    bool loading = false;
    std::optional<QString> error;

    // 1 when nothing matches; a remainder counts as one more page.
    qint64 totalPagini() const { return total <= 0 ? 1 : (total + perPage - 1) / perPage; }

    // Values not given keep the old ones; `tipFiltru` given as an empty
    // optional clears the filter (all kinds); `clearError` drops the error.
    struct Changes {
        std::optional<NivelFM> nivel;
        std::optional<std::optional<QString>> tipFiltru;
        std::optional<qint64> page;
        std::optional<QString> query;
        std::optional<QList<DocumentMaster>> rows;
        std::optional<qint64> total;
        std::optional<bool> loading;
        std::optional<QString> error;
        bool clearError = false;
    };
    FmListaState copyWith(const Changes &c) const;
};

// fmListaProvider: the sheet list of one level, a page of 50 at a time.
class FmListaNotifier : public LoadingNotifier {
    Q_OBJECT
public:
    static constexpr int pauzaMs = 350;

    // Starts loading page 1 of the lower-secondary level at once.
    explicit FmListaNotifier(ApiService &api, QObject *parent = nullptr);

    const FmListaState &state() const { return m_state; }

    void incarca();
    // Nothing for a page below 1 or beyond the last one.
    void setPage(qint64 page);
    // Loads page 1 of the trimmed text after a 350 ms pause.
    void setQuery(const QString &text);
    void setTipFiltru(const std::optional<QString> &tip);
    // Page 1 of the new level, without a search (a pending one is dropped).
    void setNivel(NivelFM nivel);

private:
    void publish(FmListaState s);
    ApiService &m_api;
    FmListaState m_state;
    DebounceTimer m_pauza{pauzaMs};
    RequestGeneration m_generation;
};

// The state of the catalogue search: a result (empty at first), loading, or an error.
struct CautareEleviState {
    enum class Kind { Result, Loading, Error };
    Kind kind = Kind::Result;
    QList<ElevSearchResult> rezultate;
    QString error;
};

// cautareEleviProvider: the add-document dialog's search of students.
class CautareEleviNotifier : public LoadingNotifier {
    Q_OBJECT
public:
    static constexpr int pauzaMs = 350;

    explicit CautareEleviNotifier(ApiService &api, QObject *parent = nullptr);
    const CautareEleviState &state() const { return m_state; }

    // Fewer than 2 characters (trimmed) empty the result at once; otherwise
    // the search runs after a 350 ms pause.
    void cauta(const QString &text);
    // Cancels a pending search and empties the result.
    void clear();

private:
    void publish(CautareEleviState s);
    ApiService &m_api;
    CautareEleviState m_state;
    DebounceTimer m_pauza{pauzaMs};
    RequestGeneration m_generation;
};

struct DocumentFamilyArgs {
    qint64 id = 0;
    NivelFM nivel = NivelFM::gim;
    bool operator==(const DocumentFamilyArgs &) const = default;
};
size_t qHash(const DocumentFamilyArgs &a, size_t seed = 0);

struct BazaProprieListaArgs {
    qint64 page = 1;
    std::optional<QString> query;
    bool operator==(const BazaProprieListaArgs &) const = default;
};
size_t qHash(const BazaProprieListaArgs &a, size_t seed = 0);

struct BazaProprieLista {
    QList<BazaProprieElev> elevi;
    qint64 total = 0;
};

// The holders of the matriculation-sheet screens, reached through one object.
class FoiMatricoleProviders {
public:
    explicit FoiMatricoleProviders(ApiService &api);

    // The list and the search holders: one instance while someone watches it.
    std::shared_ptr<FmListaNotifier> fmListaProvider();
    std::shared_ptr<CautareEleviNotifier> cautareEleviProvider();

    LoadingFamily<DocumentFamilyArgs, DocumentComplet> documentCompletProvider;
    LoadingFamily<BazaProprieListaArgs, BazaProprieLista> bazaProprieListaProvider;
    LoadingFamily<QString, QList<BazaProprieElev>> bazaProprieCautaProvider;
    LoadingFamily<std::optional<NivelFM>, QList<TemplateDisciplineSummary>> fmTemplateListaProvider;
    LoadingFamily<qint64, TemplateDiscipline> fmTemplateObtineProvider;

    // The readings of the replies, one per holder.
    static QList<DocumentMaster> rowsOfList(const json::object &data, NivelFM nivel, qint64 &total);
    static BazaProprieLista bazaLista(const json::object &data);
    static QList<BazaProprieElev> bazaElevi(const json::array &rows);
    static QList<ElevSearchResult> searchResults(const json::array &list);

private:
    ApiService &m_api;
    std::weak_ptr<FmListaNotifier> m_lista;
    std::weak_ptr<CautareEleviNotifier> m_cautare;
};
