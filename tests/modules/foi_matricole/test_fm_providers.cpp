// The matriculation-sheet state holders against the server double: the
// sheet list's paging bounds, filters and debounced search text, the
// debounced catalogue search, dropping of late answers, and the keyed
// loading families with their sharing, invalidation and disposal.
#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "net_wait.h"
#include "modules/foi_matricole/foi_matricole_providers.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Every scripted reply in this file is registered on this one path; the action name given beside
// it picks the request it answers.
const QString kPath = ApiService::secretariatPath;

// Builds a list reply of n rows with consecutive ids, firstId, firstId + 1 and so on, under the
// given key. The total is independent of n: rowsReply(3, key, 120) carries the ids 1, 2, 3 and
// claims 120 rows in all, which lets a tiny reply stand for several pages.
json::value rowsReply(int n, const char *idKey, qint64 total, int firstId = 1)
{
    json::array rows;
    for (int i = 0; i < n; ++i) {
        json::object r;
        r[idKey] = firstId + i;
        r["numele_prenumele"] = "Elev";
        rows.push_back(r);
    }
    return json::object{{"rows", rows}, {"total", total}};
}
} // namespace

Q_DECLARE_METATYPE(NivelFM)

class TestFmProviders : public QObject {
    Q_OBJECT
    fake::Server server;
    // A pointer, since the service needs the server's address, which is asked for only after
    // initTestCase() has started the server.
    std::unique_ptr<ApiService> api;
    // Built anew by init() for each test. It is declared after api, so at destruction it goes
    // first, while the service it was built on still exists.
    std::unique_ptr<FoiMatricoleProviders> fm;

    // Waits until the list holder has published the end of its load.
    static bool settled(FmListaNotifier &n)
    {
        // Returns at once when nothing is loading, so a true result alone does not prove that a
        // request was sent. Tests that need that also look at the server's request count.
        return TestWait::until([&] { return !n.state().loading; }, 5000);
    }

    // Gives a list holder that has finished its first load with two rows and the wanted total. It
    // returns null when the load doesn't end in time, because QVERIFY can only leave a void
    // function; callers check the pointer themselves. The scripted reply stays in force for later
    // loads until a test replaces it.
    std::shared_ptr<FmListaNotifier> listWithTotal(qint64 total)
    {
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::ok(rowsReply(2, "id_catalog_documente_elev", total)));
        auto n = fm->fmListaProvider();
        if (!settled(*n))
            return nullptr;
        // Forgets the first load's request, so that counts in the calling test start at 0 and
        // cover just what the test itself triggers.
        server.clearRequests();
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        // The server must be listening before its base URL is handed to the service on the next
        // line.
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
        // With the manual clock the pauses pass only through DebounceTimer::advance(), so the
        // tests can stop one millisecond short of a deadline without depending on the machine's
        // speed.
        DebounceTimer::useManualClock(true);
    }

    // Runs before each test function. Requests, scripted replies and the handler are dropped and
    // the providers rebuilt, so neither an answer nor a cached holder of one test can reach the
    // next.
    void init()
    {
        server.clearRequests();
        server.clearScript();
        server.setHandler(nullptr);
        fm = std::make_unique<FoiMatricoleProviders>(*api);
        DebounceTimer::useManualClock(true);
    }

    void listStartsWithGimPageOne()
    {
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::ok(rowsReply(3, "id_catalog_documente_elev", 120)));
        auto n = fm->fmListaProvider();
        // No setter has been called: taking the holder is enough to start the first load.
        QVERIFY(n->state().loading);
        QVERIFY(settled(*n));
        const fake::Request *r = server.last(QStringLiteral("fm_lista"));
        QVERIFY(r);
        // The exact key list is compared, so an unset search text or kind filter must be left out
        // of the query and not sent empty.
        QCOMPARE(r->queryKeys(), QStringList({"action", "nivel", "page", "per_page"}));
        QCOMPARE(r->queryValue(QStringLiteral("nivel")), QStringLiteral("gim"));
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(r->queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
        QCOMPARE(n->state().rows.size(), 3);
        QCOMPARE(n->state().rows[2].id, 3);
        QCOMPARE(n->state().total, 120);
        // With 50 rows a page, 120 rows fill two pages and start a third.
        QCOMPARE(n->state().totalPagini(), 3);
        QVERIFY(!n->state().error);
        // Watchers share one holder while it is watched.
        QCOMPARE(fm->fmListaProvider().get(), n.get());
    }

    // The last page is the total divided by 50, rounded up: 120 rows allow pages 1 to 3, while
    // exactly 100 allow only 1 and 2. Page 1 is allowed even for an empty list, so it can still be
    // reloaded.
    void pagingBounds_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<bool>("loads");
        QTest::newRow("total 0, page 2") << qint64(0) << qint64(2) << false;
        // The holder is already on page 1, so this row also shows that asking for the current page
        // loads it again.
        QTest::newRow("total 0, page 1") << qint64(0) << qint64(1) << true;
        QTest::newRow("total 120, page 3") << qint64(120) << qint64(3) << true;
        QTest::newRow("total 120, page 4") << qint64(120) << qint64(4) << false;
        QTest::newRow("page 0") << qint64(120) << qint64(0) << false;
        QTest::newRow("page -1") << qint64(120) << qint64(-1) << false;
        QTest::newRow("total 100, page 2") << qint64(100) << qint64(2) << true;
        QTest::newRow("total 100, page 3") << qint64(100) << qint64(3) << false;
    }

    // A refused page leaves the state untouched: no request goes out and the page stays at 1,
    // where listWithTotal() left it.
    void pagingBounds()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, page);
        QFETCH(bool, loads);
        auto n = listWithTotal(total);
        QVERIFY(n);
        n->setPage(page);
        QVERIFY(settled(*n));
        QCOMPARE(server.count(QStringLiteral("fm_lista")), loads ? 1 : 0);
        QCOMPARE(n->state().page, loads ? page : 1);
        if (loads)
            QCOMPARE(server.last(QStringLiteral("fm_lista"))->queryValue(QStringLiteral("page")), QString::number(page));
    }

    // A level change resets the rest of the list state, while setting the level already held does
    // nothing. The search text and page 2 are set first so that there is something to reset.
    void levelChange()
    {
        auto n = listWithTotal(120);
        QVERIFY(n);
        // The holder starts on gim, so this is no change and must neither send a request nor enter
        // the loading state.
        n->setNivel(NivelFM::gim);
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 0);
        QVERIFY(!n->state().loading);

        n->setQuery(QStringLiteral("Pop"));
        DebounceTimer::advance(350);
        QVERIFY(settled(*n));
        n->setPage(2);
        QVERIFY(settled(*n));
        server.clearRequests();

        // The combined list has its own action name and its own id key. The id 70 is used so that
        // the row can't be mistaken for one of the earlier rows, whose ids are 1 and 2.
        server.on(kPath, QStringLiteral("fm_lista_combinata"), fake::Reply::ok(rowsReply(1, "id_gim", 1, 70)));
        n->setNivel(NivelFM::combinat);
        // Rows and query empty at once, page back to 1, the total kept until the answer.
        QVERIFY(n->state().rows.isEmpty());
        QCOMPARE(n->state().query, QString());
        QCOMPARE(n->state().page, 1);
        QCOMPARE(n->state().total, 120);
        QVERIFY(n->state().loading);
        QVERIFY(settled(*n));
        const fake::Request *r = server.last(QStringLiteral("fm_lista_combinata"));
        QVERIFY(r);
        // The combined request carries no level, and no search text either, because the change of
        // level emptied it.
        QCOMPARE(r->queryKeys(), QStringList({"action", "page", "per_page"}));
        QCOMPARE(n->state().rows.size(), 1);
        QCOMPARE(n->state().rows[0].id, 70); // the combined list's id key
        QCOMPARE(n->state().total, 1);
    }

    // The filter loads only on a real change: null over null sends nothing, a new text loads, the
    // same text again sends nothing, and going back to null loads once more.
    void kindFilter()
    {
        auto n = listWithTotal(120);
        QVERIFY(n);
        n->setTipFiltru(std::nullopt);
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 0);
        n->setTipFiltru(QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QVERIFY(settled(*n));
        QCOMPARE(server.last(QStringLiteral("fm_lista"))->queryValue(QStringLiteral("tip")), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        n->setTipFiltru(QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 1);
        n->setTipFiltru(std::nullopt);
        QVERIFY(settled(*n));
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 2);
        // A cleared filter has to vanish from the query altogether, not travel as an empty value.
        QVERIFY(!server.last(QStringLiteral("fm_lista"))->hasQuery(QStringLiteral("tip")));
        QVERIFY(!n->state().tipFiltru);
    }

    // Each new text restarts the 350 ms pause. The texts arrive at 0, 100 and 300 ms, so the load
    // is due at 650. Without the restart, the first text would already fire at 350, inside the 349
    // ms step that ends at 649.
    void searchTextIsDebounced()
    {
        auto n = listWithTotal(120);
        QVERIFY(n);
        n->setQuery(QStringLiteral("P"));
        DebounceTimer::advance(100);
        n->setQuery(QStringLiteral("Po"));
        DebounceTimer::advance(200);
        n->setQuery(QStringLiteral("  Pop  "));
        DebounceTimer::advance(349);
        // Real time for the event loop, so that a request sent too early would reach the server
        // before the count is checked.
        QTest::qWait(50);
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 0);
        DebounceTimer::advance(1);
        // The timer fires inside advance(), so the loading state is visible without waiting.
        QVERIFY(n->state().loading);
        QVERIFY(settled(*n));
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 1);
        // The blanks around the typed text are cut before it is sent and before it is stored in
        // the state.
        QCOMPARE(server.last(QStringLiteral("fm_lista"))->queryValue(QStringLiteral("q")), QStringLiteral("Pop"));
        QCOMPARE(n->state().query, QStringLiteral("Pop"));
        // An unchanged text loads again.
        n->setQuery(QStringLiteral("Pop"));
        DebounceTimer::advance(350);
        QVERIFY(settled(*n));
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 2);
    }

    void discardingCancelsThePause()
    {
        auto n = listWithTotal(120);
        QVERIFY(n);
        n->setQuery(QStringLiteral("Pop"));
        QCOMPARE(DebounceTimer::pendingCount(), 1);
        // Only the reference is dropped here; the holder, and with it the pending timer, goes when
        // the event loop runs.
        n.reset();
        QTest::qWait(20); // the holder is deleted on the event loop
        QCOMPARE(DebounceTimer::pendingCount(), 0);
        // Longer than the 350 ms pause, so a timer that had outlived its holder would fire now and
        // show up as a request.
        DebounceTimer::advance(400);
        QTest::qWait(50);
        QCOMPARE(server.count(QStringLiteral("fm_lista")), 0);
    }

    // A failed load sets the error but keeps the rows and total of the last good one. The kept
    // total of 120 is also what makes pages 2 and 3 reachable after the failures. The failures
    // tried are a total sent as text, an HTTP 500 and a row that isn't an object.
    void failedLoadKeepsRows()
    {
        auto n = listWithTotal(120);
        QVERIFY(n);
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::ok(json::object{{"rows", json::array()}, {"total", "120"}}));
        n->setPage(2);
        QVERIFY(settled(*n));
        QVERIFY(n->state().error);
        QCOMPARE(n->state().rows.size(), 2);
        QCOMPARE(n->state().total, 120);
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::text("", 500));
        n->setPage(3);
        QVERIFY(settled(*n));
        QCOMPARE(*n->state().error, QStringLiteral("Serverul a răspuns cu eroarea HTTP 500."));
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::ok(json::object{{"rows", json::array{1}}, {"total", 1}}));
        n->setPage(1);
        QVERIFY(settled(*n));
        QVERIFY(n->state().error);
        // A refused list without data is an empty page, and the load clears the error.
        server.on(kPath, QStringLiteral("fm_lista"), fake::Reply::refused(QStringLiteral("Nu")));
        n->setPage(1);
        // Checked before waiting: the old error is gone as soon as the new load starts, not when
        // its answer arrives.
        QVERIFY(!n->state().error);
        QVERIFY(settled(*n));
        QVERIFY(!n->state().error);
        QVERIFY(n->state().rows.isEmpty());
        QCOMPARE(n->state().total, 0);
    }

    void lateListAnswerIsDropped()
    {
        auto n = listWithTotal(150);
        QVERIFY(n);
        // Page 2 answers late (once page 3 is in), page 3 at once: the state
        // must show page 3.
        auto late = std::make_unique<QObject>();
        // The first row id is the page times 100, so 200 marks the answer for page 2 and 300 the
        // one for page 3. The QPointer turns null when the test deletes the object, and that lets
        // the held reply go.
        server.setHandler([gate = QPointer<QObject>(late.get())](const fake::Request &r) -> std::optional<fake::Reply> {
            const int page = r.queryValue(QStringLiteral("page")).toInt();
            fake::Reply reply = fake::Reply::ok(rowsReply(1, "id_catalog_documente_elev", 150, page * 100));
            return page == 2 ? reply.until(gate) : reply;
        });
        // Removes the fixed fm_lista reply that listWithTotal() scripted, so that the handler
        // answers these requests.
        server.clearScript();
        n->setPage(2);
        n->setPage(3);
        // Both requests must have reached the server before going on; otherwise there might be no
        // overtaken answer to drop.
        QVERIFY(TestWait::until([&] { return server.count(QStringLiteral("fm_lista")) == 2; }, 3000));
        // The list counts as loaded although page 2 is still held back: the end of loading depends
        // on the newest request alone.
        QVERIFY(settled(*n));
        QCOMPARE(n->state().rows[0].id, 300);
        late.reset();
        // The late reply has to be processed by the client before the state is checked again;
        // without this wait the checks below could pass before it arrives.
        QVERIFY(TestWait::repliesTaken(api->network()));
        QCOMPARE(n->state().rows[0].id, 300);
        QCOMPARE(n->state().page, 3);
        QVERIFY(!n->state().loading);
    }

    // A search needs at least two characters after trimming and waits out the same 350 ms pause.
    // The state stays Result during the pause and becomes Loading only when the request starts.
    void studentSearch()
    {
        server.on(kPath, QStringLiteral("fm_cauta_elev"),
                  fake::Reply::ok(json::parse(R"([{"cnp":"5090915040039","nume":"Pop","initiala_tatalui":"I.","prenume1":"Ana","clasa_fm":6}])")));
        auto s = fm->cautareEleviProvider();
        QCOMPARE(s->state().kind, CautareEleviState::Kind::Result);
        QVERIFY(s->state().rezultate.isEmpty());

        // One character remains after trimming, so no timer is started and the state doesn't move.
        s->cauta(QStringLiteral("  P "));
        QCOMPARE(DebounceTimer::pendingCount(), 0);
        QCOMPARE(s->state().kind, CautareEleviState::Kind::Result);

        s->cauta(QStringLiteral(" Po "));
        DebounceTimer::advance(349);
        QCOMPARE(s->state().kind, CautareEleviState::Kind::Result);
        DebounceTimer::advance(1);
        QCOMPARE(s->state().kind, CautareEleviState::Kind::Loading);
        QVERIFY(TestWait::until([&] { return s->state().kind != CautareEleviState::Kind::Loading; }, 5000));
        QCOMPARE(server.last(QStringLiteral("fm_cauta_elev"))->queryValue(QStringLiteral("q")), QStringLiteral("Po"));
        QCOMPARE(s->state().rezultate.size(), 1);
        QCOMPARE(s->state().rezultate[0].numeComplet(), QStringLiteral("Pop I. Ana"));
        QCOMPARE(s->state().rezultate[0].nivel, std::optional<NivelFM>(NivelFM::gim));

        server.clearRequests();
        s->cauta(QStringLiteral("Ion"));
        DebounceTimer::advance(200);
        // clear() comes 200 ms into the pause and must cancel it; the 500 ms that follow would
        // otherwise run it out.
        s->clear();
        DebounceTimer::advance(500);
        QTest::qWait(50);
        QCOMPARE(server.count(QStringLiteral("fm_cauta_elev")), 0);
        QVERIFY(s->state().rezultate.isEmpty());

        // A hit that isn't an object makes the whole search an error, with a message to show.
        server.on(kPath, QStringLiteral("fm_cauta_elev"), fake::Reply::ok(json::array{"text"}));
        s->cauta(QStringLiteral("Ion"));
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return s->state().kind == CautareEleviState::Kind::Error; }, 5000));
        QVERIFY(!s->state().error.isEmpty());
    }

    void lateSearchAnswerIsDropped()
    {
        // The answers for "Pop" are held until the test lets them go.
        auto gate = std::make_shared<QPointer<QObject>>();
        // The handler shares the gate and reads it at each request, so the test can put a new
        // object in for the second round without installing another handler. The hit's name echoes
        // the search text, which tells whose answer is in the state.
        server.setHandler([gate](const fake::Request &r) -> std::optional<fake::Reply> {
            const QString q = r.queryValue(QStringLiteral("q"));
            json::array hits{json::object{{"nume", jr::toJson(q)}}};
            fake::Reply reply = fake::Reply::ok(hits);
            return q == QLatin1String("Pop") ? reply.until(*gate) : reply;
        });
        auto late = std::make_unique<QObject>();
        *gate = late.get();
        auto s = fm->cautareEleviProvider();
        s->cauta(QStringLiteral("Pop"));
        DebounceTimer::advance(350);
        // The first search must be at the server before the text changes; a change within the
        // pause would merely replace it and leave no late answer.
        QVERIFY(server.waitFor(QStringLiteral("fm_cauta_elev")));
        s->cauta(QStringLiteral("Popa"));
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return s->state().kind == CautareEleviState::Kind::Result; }, 5000));
        QCOMPARE(s->state().rezultate[0].nume, QStringLiteral("Popa"));
        late.reset();
        QVERIFY(TestWait::repliesTaken(api->network()));
        QCOMPARE(s->state().rezultate[0].nume, QStringLiteral("Popa"));

        // A result after clear() is dropped too.
        late = std::make_unique<QObject>();
        *gate = late.get();
        // The earlier "Pop" request would otherwise satisfy the wait below before the new one has
        // been sent.
        server.clearRequests();
        s->cauta(QStringLiteral("Pop"));
        DebounceTimer::advance(350);
        QVERIFY(server.waitFor(QStringLiteral("fm_cauta_elev")));
        s->clear();
        late.reset();
        QVERIFY(TestWait::repliesTaken(api->network()));
        QVERIFY(s->state().rezultate.isEmpty());
    }

    void documentFamily()
    {
        // The reply carries the id keys of two levels with different numbers, 31 and 99, so the id
        // that comes out shows which level the reader used.
        server.on(kPath, QStringLiteral("fm_obtine"), fake::Reply::ok(json::parse(R"({"master":{"id_catalog_documente_elev_lic":31,"id_catalog_documente_elev":99},
                      "discipline":[{"id_catalog_documente_elev_fm_lic":41,"9_media_numeric":"9"}]})")));
        auto a = fm->documentCompletProvider.watch({31, NivelFM::lic});
        auto b = fm->documentCompletProvider.watch({31, NivelFM::lic});
        QCOMPARE(a.get(), b.get());
        QVERIFY(a->isLoading());
        QVERIFY(TestWait::until([&] { return !a->isLoading(); }, 5000));
        QCOMPARE(server.count(QStringLiteral("fm_obtine")), 1);
        const fake::Request *r = server.last(QStringLiteral("fm_obtine"));
        QCOMPARE(r->queryValue(QStringLiteral("id")), QStringLiteral("31"));
        QCOMPARE(r->queryValue(QStringLiteral("nivel")), QStringLiteral("lic"));
        QVERIFY(a->hasValue());
        // No level in the reply: the one asked for holds, with its id keys.
        QCOMPARE(a->value().nivel, NivelFM::lic);
        QCOMPARE(a->value().master.id, 31);
        QCOMPARE(a->value().discipline[0].id, 41);
        // Just one average is in the reply, yet the row has an entry for each of the five lic
        // columns.
        QCOMPARE(a->value().discipline[0].medii.size(), 5);

        // The level is part of the key: the same id with another level gets its own holder and its
        // own request.
        auto other = fm->documentCompletProvider.watch({31, NivelFM::gim});
        QVERIFY(TestWait::until([&] { return !other->isLoading(); }, 5000));
        QCOMPARE(server.count(QStringLiteral("fm_obtine")), 2);
        QCOMPARE(other->value().master.id, 99);

        // Invalidating a watched key reloads it in the same holder: a and b stay valid and turn to
        // loading at once.
        fm->documentCompletProvider.invalidate({31, NivelFM::lic});
        QVERIFY(a->isLoading());
        QVERIFY(TestWait::until([&] { return !a->isLoading(); }, 5000));
        QCOMPARE(server.count(QStringLiteral("fm_obtine")), 3);

        // Nobody watches: the holder goes; a new watch loads again.
        a.reset();
        b.reset();
        // The one left is other, the gim document. The lic key has no watcher now, so invalidating
        // it below sends nothing.
        QCOMPARE(fm->documentCompletProvider.watchedCount(), 1);
        fm->documentCompletProvider.invalidate({31, NivelFM::lic});
        QTest::qWait(50);
        QCOMPARE(server.count(QStringLiteral("fm_obtine")), 3);
        auto again = fm->documentCompletProvider.watch({31, NivelFM::lic});
        QVERIFY(TestWait::until([&] { return !again->isLoading(); }, 5000));
        QCOMPARE(server.count(QStringLiteral("fm_obtine")), 4);

        // A reply without the master record can't become a document; the holder ends with an error
        // and a message.
        server.on(kPath, QStringLiteral("fm_obtine"), fake::Reply::ok(json::object{{"nivel", "gim"}}));
        auto broken = fm->documentCompletProvider.watch({5, NivelFM::gim});
        QVERIFY(TestWait::until([&] { return !broken->isLoading(); }, 5000));
        QVERIFY(broken->hasError());
        QVERIFY(!broken->error().isEmpty());
    }

    void discardedHolderDropsItsAnswer()
    {
        auto late = std::make_unique<QObject>(); // the answer, once the holder is let go
        server.on(kPath, QStringLiteral("fm_template_obtine"), fake::Reply::ok(json::object{{"denumire", "T"}}).until(late.get()));
        auto t = fm->fmTemplateObtineProvider.watch(4);
        // The request must be under way before the holder is dropped, or there would be no answer
        // to discard.
        QVERIFY(server.waitFor(QStringLiteral("fm_template_obtine")));
        // Watches the holder without keeping it alive, so the test can see that it is really
        // deleted.
        QPointer<LoadingValue<TemplateDiscipline>> watched(t.get());
        t.reset();
        late.reset();
        QVERIFY(TestWait::repliesTaken(api->network()));
        QVERIFY(TestWait::until([&] { return !watched; }));
        QCOMPARE(fm->fmTemplateObtineProvider.watchedCount(), 0);
    }

    void ownBase()
    {
        // This list is lenient: the row that isn't an object is skipped, and an id or total sent
        // as text is read as a number. Three rows come in and two go out.
        server.on(kPath, QStringLiteral("fm_baza_lista"),
                  fake::Reply::ok(json::parse(R"({"rows":[{"id_baza":1,"nume":"Pop"},"text",{"id_baza":"2"}],"total":"250"})")));
        BazaProprieListaArgs key{2, QStringLiteral("Po")};
        auto page = fm->bazaProprieListaProvider.watch(key);
        // A separately built key with equal content finds the same holder, so keys are compared by
        // value.
        QCOMPARE(fm->bazaProprieListaProvider.watch(BazaProprieListaArgs{2, QStringLiteral("Po")}).get(), page.get());
        QVERIFY(TestWait::until([&] { return !page->isLoading(); }, 5000));
        QCOMPARE(page->value().total, 250);
        QCOMPARE(page->value().elevi.size(), 2);
        QCOMPARE(page->value().elevi[1].idBaza, 2);
        const fake::Request *r = server.last(QStringLiteral("fm_baza_lista"));
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(r->queryValue(QStringLiteral("q")), QStringLiteral("Po"));
        QCOMPARE(r->queryValue(QStringLiteral("per_page")), QStringLiteral("100"));
        QCOMPARE(qHash(key), qHash(BazaProprieListaArgs{2, QStringLiteral("Po")}));
        // A missing search text and an empty one are different keys and would load separately,
        // even for the same page.
        const BazaProprieListaArgs none1{1, std::nullopt}, none2{1, std::nullopt}, empty{1, QString()};
        QVERIFY(none1 == none2);
        QVERIFY(!(none1 == empty));

        // After an import the whole family loads again.
        fm->bazaProprieListaProvider.invalidateAll();
        QVERIFY(TestWait::until([&] { return !page->isLoading(); }, 5000));
        QCOMPARE(server.count(QStringLiteral("fm_baza_lista")), 2);

        // Trimmed to one character, the text gives an empty result without asking the server; the
        // holder still ends its load normally.
        auto shortText = fm->bazaProprieCautaProvider.watch(QStringLiteral(" P "));
        QVERIFY(TestWait::until([&] { return !shortText->isLoading(); }, 5000));
        QVERIFY(shortText->value().isEmpty());
        QCOMPARE(server.count(QStringLiteral("fm_baza_cauta")), 0);
        server.on(kPath, QStringLiteral("fm_baza_cauta"), fake::Reply::ok(json::parse(R"({"rows":[{"cnp":"5090915040039"},7]})")));
        auto found = fm->bazaProprieCautaProvider.watch(QStringLiteral(" Pop "));
        QVERIFY(TestWait::until([&] { return !found->isLoading(); }, 5000));
        QCOMPARE(found->value().size(), 1);
        QCOMPARE(server.last(QStringLiteral("fm_baza_cauta"))->queryValue(QStringLiteral("q")), QStringLiteral("Pop"));
    }

    void templateLists()
    {
        server.on(kPath, QStringLiteral("fm_template_lista"),
                  fake::Reply::ok(json::parse(R"({"templates":[{"id_template":"3","denumire":"A","nivel":"lic"},{"id_template":1}]})")));
        // Null asks for all levels and sends no level at all; it is a key of its own beside lic,
        // hence two requests in total.
        auto all = fm->fmTemplateListaProvider.watch(std::nullopt);
        QVERIFY(TestWait::until([&] { return !all->isLoading(); }, 5000));
        QVERIFY(!server.last(QStringLiteral("fm_template_lista"))->hasQuery(QStringLiteral("nivel")));
        QCOMPARE(all->value().size(), 2);
        QCOMPARE(all->value()[0].idTemplate, 3);
        QCOMPARE(all->value()[0].nivel, NivelFM::lic);
        QCOMPARE(all->value()[1].nivel, NivelFM::gim);
        auto lic = fm->fmTemplateListaProvider.watch(NivelFM::lic);
        QVERIFY(TestWait::until([&] { return !lic->isLoading(); }, 5000));
        QCOMPARE(server.last(QStringLiteral("fm_template_lista"))->queryValue(QStringLiteral("nivel")), QStringLiteral("lic"));
        QCOMPARE(server.count(QStringLiteral("fm_template_lista")), 2);

        server.on(kPath, QStringLiteral("fm_template_obtine"),
                  fake::Reply::ok(json::parse(R"({"id_template":3,"discipline":[{"ordine":2,"disciplina":"B"},{"ordine":1,"disciplina":"A"}]})")));
        // The subjects come back as B, A with the positions 2, 1 and must be sorted by position.
        auto one = fm->fmTemplateObtineProvider.watch(3);
        QVERIFY(TestWait::until([&] { return !one->isLoading(); }, 5000));
        QCOMPARE(server.last(QStringLiteral("fm_template_obtine"))->queryValue(QStringLiteral("id_template")), QStringLiteral("3"));
        QCOMPARE(one->value().discipline[0].disciplina, QStringLiteral("A"));
    }
};

// Starts the tests with a QCoreApplication: no display is needed, yet there is an event loop for
// replies and deferred deletions.
QTEST_GUILESS_MAIN(TestFmProviders)
#include "test_fm_providers.moc"
