// The completeness card of the portfolio page against the sample platform:
// folded at first on its band's colour, the head's chips, the sections that
// list kinds, each kind's line and shortcut (generation through the page,
// upload handed to the page), the missing chips by count, no card without a
// status, and a fresh folded card after a reload.
#include "test_cadre_support.h"

#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_card.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QToolButton>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// The endpoint whose portofoliu_stadiu reply the tests below replace; the action name picks the
// reply within it.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Signs in, opens the module as the navigation would and waits until the page has finished
// loading, since the card depends on the status that arrives with that load. Each failed step
// gives nullptr, so callers must check the result before using it. A test that needs another
// server answer has to register it before calling this.
PortofoliuScreen *page(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    TeacherNav::openModule(QStringLiteral("portofoliu"));
    PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
    if (!p || !TestWait::until([&] { return !p->isLoading(); }))
        return nullptr;
    return p;
}

// Gives nullptr when the page holds no card, which noStatusNoCard relies on. The pointer belongs
// to the page and dies with the next reload, so it must be looked up again after a refresh.
PortofoliuStadiuCard *card(PortofoliuScreen *p)
{
    return p->findChild<PortofoliuStadiuCard *>(QStringLiteral("stadiuCard"));
}

QString textOf(QWidget *in, const QString &name)
{
    auto *l = in->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestPortofoliuStadiuCard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Lets events still queued by the finished test run before the next one builds its fixture.
    // QtTest calls this after every data row too, not just once per function.
    void cleanup() { QApplication::processEvents(); }

    void headFolded()
    {
        GuiFixture f;
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        PortofoliuStadiuCard *c = card(p);
        QVERIFY(c);
        QVERIFY(!c->isExpanded());
        QCOMPARE(f.text(QStringLiteral("stadiuCardProcent")), QStringLiteral("38%"));
        // 38 is red: the figure, the bar and the faint background.
        QVERIFY(c->findChild<QLabel *>(QStringLiteral("stadiuCardProcent"))->styleSheet().contains(AppTheme::error.name()));
        QVERIFY(c->findChild<QWidget *>(QStringLiteral("stadiuCardBara"))->styleSheet().contains(AppTheme::error.name()));
        // The expected text stops after the third comma, so the colour is pinned while the alpha
        // of the faint background stays free to change.
        const QColor e = AppTheme::error;
        QVERIFY(c->card()->styleSheet().contains(QStringLiteral("rgba(%1,%2,%3,").arg(e.red()).arg(e.green()).arg(e.blue())));
        // One chip per section, in the server's order, coloured by its own band.
        const QList<std::pair<QString, QColor>> chips = {{u"A) 50%"_qs, AppTheme::warning},
                                                         {u"B) 33%"_qs, AppTheme::error},
                                                         {u"C) 33%"_qs, AppTheme::error},
                                                         {u"D) 75%"_qs, AppTheme::success},
                                                         {u"E) 69%"_qs, AppTheme::warning}};
        // The texts are gathered in the order the chips are found and compared as one list below,
        // so a swapped, absent or extra chip fails the test.
        QStringList got;
        // findChildren searches at every depth, and QLabel is itself a QFrame, so the labels
        // inside the chips turn up here as well. The cast drops them and the name prefix drops
        // other frames, which leaves one entry per chip.
        for (QWidget *chip : c->findChild<QWidget *>(QStringLiteral("stadiuCardChips"))->findChildren<QFrame *>()) {
            if (qobject_cast<QLabel *>(chip) || !chip->objectName().startsWith(u"stadiuChip_"))
                continue;
            const QString text = textOf(chip, chip->objectName() + u"Text"_qs);
            got << text;
            // The colour is checked only for a text that is in the table. A chip with an
            // unexpected text passes this loop unchecked and is caught by the list comparison
            // after it. The table also holds a value near the edge of a band: 69 is still the
            // warning colour, while missingChips shows 70 in the success colour.
            for (const auto &[t, color] : chips)
                if (t == text)
                    QVERIFY2(chip->styleSheet().contains(color.name()), qPrintable(text));
        }
        QCOMPARE(got, (QStringList{u"A) 50%"_qs, u"B) 33%"_qs, u"C) 33%"_qs, u"D) 75%"_qs, u"E) 69%"_qs}));
        QCOMPARE(f.text(QStringLiteral("stadiuChipObligatoriiText")), QStringLiteral("Lipsesc 2 OBLIGATORII"));
        QCOMPARE(f.text(QStringLiteral("stadiuChipRecomandateText")), QStringLiteral("Lipsesc 2 RECOMANDATE"));
        // While the card is folded the fixture must not find a kind's row. kindsAndShortcuts looks
        // up the row of the same kind once the card is expanded.
        QVERIFY(!f.find<QWidget>(QStringLiteral("stadiuCardTip_cv_europass")));
        f.shot(QStringLiteral("portofoliu_stadiu_card_folded"));
    }

    // Unfolded: the sections with kinds (the empty "e" left out), folded too;
    // each kind's line and the shortcut of the first rule that applies.
    void kindsAndShortcuts_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<QString>("shortcut"); // "", "upload", "plus-red", "plus-green", "lucru"
        // The first three rows are kinds that already have documents: the line gives the count and
        // a time, and there is no shortcut. One document reads "1 doc", two or more read "docs".
        QTest::newRow("exists") << "cv_europass"
                                << "1 doc · 2025-12-01 11:00:00"
                                << "";
        QTest::newRow("exists, plural") << "fisa_progres"
                                        << "2 docs · 2026-10-30 14:45:12"
                                        << "";
        QTest::newRow("exista as 1") << "certificat_formare"
                                     << "3 docs · 2026-03-14 10:22:05"
                                     << "";
        // From here on the kinds have no document, and the line starts with how binding the kind
        // is. Only the mandatory ones add "lipsește"; recommended and optional ones show the bare
        // word.
        QTest::newRow("upload only") << "adeverinta_vechime"
                                     << "OBLIG · lipsește"
                                     << "upload";
        // This kind could be both uploaded and generated, and the upload must win, so the "+" has
        // to be absent as well.
        QTest::newRow("upload beats template") << "fisa_observare_lectie"
                                               << "RECOMANDAT"
                                               << "upload";
        // The colour of the "+" follows the kind's weight: red for a mandatory kind here, green
        // for the recommended one in the next row.
        QTest::newRow("mandatory to generate") << "pii"
                                               << "OBLIG · lipsește"
                                               << "plus-red";
        QTest::newRow("recommended to generate") << "proiect_lectie"
                                                 << "RECOMANDAT"
                                                 << "plus-green";
        // With neither an upload nor a template to offer, the row stays without a shortcut. It
        // differs from the next two rows, which carry the "In lucru" label.
        QTest::newRow("made, no template") << "raport_activitate_cerc"
                                           << "RECOMANDAT"
                                           << "";
        QTest::newRow("not made") << "planificare_calendaristica"
                                  << "OBLIG · lipsește"
                                  << "lucru";
        QTest::newRow("optional not made") << "pv_sedinta_parinti"
                                           << "OPTIONAL"
                                           << "lucru";
    }
    void kindsAndShortcuts()
    {
        QFETCH(QString, cod);
        QFETCH(QString, linie);
        QFETCH(QString, shortcut);
        GuiFixture f;
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        PortofoliuStadiuCard *c = card(p);
        // Only the outer card is unfolded. The section cards must stay folded, which the loop
        // below checks for each of them.
        c->setExpanded(true);
        QList<ExpandableCard *> subs;
        // The name prefix keeps the section cards and skips any other expandable card nested
        // inside.
        for (ExpandableCard *s : c->findChildren<ExpandableCard *>())
            if (s->objectName().startsWith(u"stadiuCardSectiune_"))
                subs << s;
        // Four, although the head shows five chips: a section without kinds keeps its chip but
        // gets no section card.
        QCOMPARE(subs.size(), 4);
        for (ExpandableCard *s : subs)
            QVERIFY(!s->isExpanded());
        QVERIFY(!c->findChild<QWidget *>(QStringLiteral("stadiuCardSectiune_e")));
        // findChild ignores visibility, so the row is found even though its section is still
        // folded. The lookups below go through this row, which ties each shortcut to the right
        // kind.
        QWidget *row = c->findChild<QWidget *>(QStringLiteral("stadiuCardTip_") + cod);
        QVERIFY(row);
        QCOMPARE(textOf(row, u"stadiuCardLinie"_qs), linie);
        auto *upload = row->findChild<QToolButton *>(QStringLiteral("stadiuIncarca_") + cod);
        auto *plus = row->findChild<QToolButton *>(QStringLiteral("stadiuGenereaza_") + cod);
        auto *lucru = row->findChild<QLabel *>(QStringLiteral("stadiuInLucru_") + cod);
        // Each of the three widgets is compared with the expected word, so its absence is tested
        // as strictly as its presence. For an empty shortcut all three must be null, and for
        // "plus-red" only the "+" may exist.
        QCOMPARE(upload != nullptr, shortcut == u"upload");
        QCOMPARE(plus != nullptr, shortcut.startsWith(u"plus"));
        QCOMPARE(lucru != nullptr, shortcut == u"lucru");
        if (upload)
            QCOMPARE(upload->toolTip(), QStringLiteral("Scanează și încarcă PDF/JPG/PNG"));
        if (plus) {
            QVERIFY(plus->toolTip().isEmpty());
            // Anything other than "plus-red" is taken as green. That is enough because this branch
            // is entered only when a "+" exists, and the check above allows that only for words
            // starting with "plus".
            const QColor want = shortcut == u"plus-red" ? AppTheme::error : AppTheme::success;
            QVERIFY(plus->styleSheet().contains(want.name()));
        }
        if (lucru)
            QCOMPARE(lucru->text(), QStringLiteral("In lucru"));
    }

    // "+" goes through the page's generation: the kind's template is asked
    // for and its wizard opens; the upload shortcut hands code and name on.
    void shortcutsAct()
    {
        GuiFixture f;
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        PortofoliuStadiuCard *c = card(p);
        // The spy has to be connected before the click, as it records only signals emitted after
        // it was made.
        QSignalSpy uploads(c, &PortofoliuStadiuCard::incarcaCerut);
        c->setExpanded(true);
        auto *sub = c->findChild<ExpandableCard *>(QStringLiteral("stadiuCardSectiune_a"));
        sub->setExpanded(true);
        f.shot(QStringLiteral("portofoliu_stadiu_card_open"));
        // Extra pictures at two window sizes, taken only when a picture folder is set. The short
        // wait lets the layout follow the resize before the shot.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR")) {
            for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
                f.window().resize(size);
                QTest::qWait(50);
                f.shot(QStringLiteral("portofoliu_stadiu_card_open_%1").arg(size.width()));
            }
        }
        QVERIFY(f.click(QStringLiteral("stadiuIncarca_adeverinta_vechime")));
        // One click gives exactly one signal. Its first argument is the kind's code and its second
        // the name shown to the user, here with diacritics intact.
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.at(0).at(0).toString(), QStringLiteral("adeverinta_vechime"));
        QCOMPARE(uploads.at(0).at(1).toString(), QStringLiteral("Adeverință de vechime"));

        c->findChild<ExpandableCard *>(QStringLiteral("stadiuCardSectiune_b"))->setExpanded(true);
        // Forgets the requests made while the page loaded, so that what is awaited next can only
        // come from the "+" click.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("stadiuGenereaza_proiect_lectie")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("template_get"));
        QVERIFY(r);
        QCOMPARE(jr::text(r->bodyValue("tip_document")), QStringLiteral("proiect_lectie"));
        // The portfolio page is no longer the screen on top, so something was opened over it. The
        // wait is needed because this happens after the template answer, not within the click.
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) != p; }));
    }

    void missingChips_data()
    {
        QTest::addColumn<int>("oblig");
        QTest::addColumn<int>("recom");
        // The case with both counts above zero is covered by headFolded, so these rows take the
        // counts where at least one chip has to stay out.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("recommended only") << 0 << 3;
        QTest::newRow("mandatory only") << 1 << 0;
    }
    void missingChips()
    {
        QFETCH(int, oblig);
        QFETCH(int, recom);
        GuiFixture f;
        // Registered before the page opens, because the status is fetched during its first load.
        // The reply carries no sections at all, which must not keep the card from being built.
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu"),
                      fake::Reply::ok(bj::object{{"procent_global", 70},
                                                 {"stats", {{"obligatorii_lipsa", oblig}, {"recomandate_lipsa", recom}}}}));
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        PortofoliuStadiuCard *c = card(p);
        QVERIFY(c);
        // 70 is the lowest figure tested here with the success colour.
        QVERIFY(c->findChild<QLabel *>(QStringLiteral("stadiuCardProcent"))->styleSheet().contains(AppTheme::success.name()));
        auto *o = c->findChild<QWidget *>(QStringLiteral("stadiuChipObligatorii"));
        auto *r = c->findChild<QWidget *>(QStringLiteral("stadiuChipRecomandate"));
        // A count of zero leaves the chip out altogether instead of showing "Lipsesc 0", so the
        // widget itself must be absent.
        QCOMPARE(o != nullptr, oblig > 0);
        QCOMPARE(r != nullptr, recom > 0);
        if (r) {
            QCOMPARE(textOf(r, u"stadiuChipRecomandateText"_qs), QStringLiteral("Lipsesc %1 RECOMANDATE").arg(recom));
            QVERIFY(r->styleSheet().contains(AppTheme::warning.name()));
        }
        if (o)
            QVERIFY(o->styleSheet().contains(AppTheme::error.name()));
    }

    // A failed or empty status leaves the card out, with no message.
    void noStatusNoCard_data()
    {
        // Two different roads to the same outcome: the server refuses the call, or it answers with
        // success but an empty object.
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("empty") << false;
    }
    void noStatusNoCard()
    {
        QFETCH(bool, refused);
        GuiFixture f;
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu"),
                      refused ? fake::Reply::refused(QStringLiteral("Indisponibil")) : fake::Reply::ok(bj::object{}));
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        QVERIFY(!card(p));
        QCOMPARE(p->messageBar()->text(), QString());
        // The upload button shows that the rest of the page was built although the card was left
        // out.
        QVERIFY(f.find<QWidget>(QStringLiteral("uploadButton")));
    }

    // Each load builds a new card, folded again; Enter on the focused card unfolds it.
    void reloadFoldsAgain()
    {
        GuiFixture f;
        PortofoliuScreen *p = page(f);
        QVERIFY(p);
        PortofoliuStadiuCard *c = card(p);
        // Return is sent to the inner card that takes the focus, not to the widget around it.
        c->card()->setFocus();
        QTest::keyClick(c->card(), Qt::Key_Return);
        QVERIFY(c->isExpanded());
        // A QPointer turns null when its object is destroyed. A plain pointer could not prove the
        // replacement, since a new card may be given the address of the old one.
        QPointer<PortofoliuStadiuCard> old(c);
        QVERIFY(f.click(QStringLiteral("portofoliuRefresh")));
        // All three conditions are needed: the old card is gone, a new one is in place, and the
        // load has ended. Waiting for the end of loading alone could succeed before the refresh
        // has begun.
        QVERIFY(TestWait::until([&] { return old.isNull() && card(p) && !p->isLoading(); }));
        QVERIFY(!card(p)->isExpanded());
    }
};

// The test class is declared in this .cpp file, so the moc output has to be included after it for
// its slots to be known to QtTest.
QTEST_MAIN(TestPortofoliuStadiuCard)
#include "test_portofoliu_stadiu_card.moc"
