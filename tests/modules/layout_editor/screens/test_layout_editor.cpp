// The form-layout editor against the sample platform: placing, dragging,
// styling and saving fields (the save body as sent), reset then reload, a
// refused read that shows its message and cannot be saved, only a boolean
// true counting as a saved layout, a late answer for an earlier side
// dropped, sliders that clamp only what they show, the chips' filter, the
// preview dialog in both states, the keyboard, and the grid preference
// shared with the print screen. VELATRO_SHOTS_DIR saves pictures.
#include "core/prefs.h"
#include "net_wait.h"
#include "documents/overprint/overprint_layout.h"
#include "gui_fixture.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "modules/layout_editor/screens/layout_canvas.h"
#include "modules/layout_editor/screens/layout_editor_screen.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/overprint/print_overprint_screen.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QScopeGuard>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

const QString kBase = QStringLiteral("/cataloage/api/velatro3/");
const QString kDiplome = kBase + QStringLiteral("diplome/diplome_api.php");
const QString kDigital = kBase + QStringLiteral("cert_competente_digitale/cert_competente_digitale_api.php");

// The tests lean on what this record holds and lacks: "sex" F gives the ending "-rei", the empty
// county leaves only the town in the birth place, and there is no diploma series, so that preview
// shows its empty note.
const QByteArray kRow = R"({"id":1,"nume":"Popescu","prenume":"Ana Maria","cnp":"6050312045678","sex":"F",)"
                        R"("loc_nastere":"Bacău","judet_nastere":"","sesiunea":"iunie 2026"})";

// Brings up the fake server, a signed-in secretary and the editor with its first read finished. A
// constructor cannot report failure, so each test must check ok before it touches s, which may
// still be null.
struct Open {
    GuiFixture f;
    LayoutEditorScreen *s = nullptr;
    bool ok = false;

    // The before hook runs after the sign-in but ahead of the editor, so that replies scripted in
    // it are in place for the very first layout_get.
    explicit Open(const QString &familie = QStringLiteral("diplome"), const QString &subtip = QString(),
                  const std::function<void(GuiFixture &)> &before = {})
    {
        if (!f.start() || !f.signInSecretar())
            return;
        if (before)
            before(f);
        f.open(DiplomeBacScreen::route);
        QVariantMap extra{{QStringLiteral("row"), kRow}, {QStringLiteral("familie"), familie}};
        // The subtype is passed on only when there is one, so the diploma tests open the editor
        // without that key.
        if (!subtip.isEmpty())
            extra.insert(QStringLiteral("subtip"), subtip);
        f.router().pushScreen(DiplomeBacScreen::route, QStringLiteral("layout"), extra);
        // The order of the two conditions matters: settled() goes through s, which the first wait
        // assigns once the screen exists.
        ok = TestWait::until([&] { return (s = f.findType<LayoutEditorScreen>()) != nullptr; }) && settled();
    }
    bool settled()
    {
        // This is also true before a request has begun. Where one request follows another, wait
        // for the second to be counted first and call this afterwards.
        return TestWait::until([&] { return !s->loading() && !s->saving(); });
    }
    // Goes through the whole list, so the latest request with this action wins. The result is null
    // when there was none.
    const fake::Request *last(const QString &action)
    {
        const fake::Request *out = nullptr;
        for (const fake::Request &r : f.server().requests())
            if (r.action() == action)
                out = &r;
        return out;
    }
    // Tests take this number before an action and wait for it to grow, which tells a new request
    // from the ones already made.
    int count(const QString &action)
    {
        int n = 0;
        for (const fake::Request &r : f.server().requests())
            n += r.action() == action;
        return n;
    }
    QString bar() const { return s->bar()->text(); }
    // A label that is not there reads as empty text, so a comparison fails with a message instead
    // of going through a null pointer.
    QString label(const QString &n) const { return f.find<QLabel>(n) ? f.find<QLabel>(n)->text() : QString(); }
    // Turns a field's millimetres into canvas pixels. The box shows a page of 297 × 210 mm, so on
    // a box 594 px wide a field at 150 mm lies 300 px from its left edge. The result is rounded to
    // whole pixels for the mouse events.
    QPoint anchor(int i) const
    {
        const Overprint::InstantaCamp &c = s->campuri()[i];
        const QRectF b = s->canvas()->box();
        return (b.topLeft() + QPointF(c.xl * b.width() / 297, c.yl * b.height() / 210)).toPoint();
    }
    int chips() const
    {
        int n = 0;
        // isHidden tells whether a chip was itself hidden, by the filter for one. A chip that is
        // merely scrolled out of sight still counts.
        for (QPushButton *b : s->findChildren<QPushButton *>())
            n += b->objectName().startsWith(QStringLiteral("layoutChip_")) && !b->isHidden();
        return n;
    }
};

// A missing request, or one whose body is no JSON object, gives an empty object. It is returned by
// value, so callers must keep it in a variable while they hold references into it.
json::object body(const fake::Request *r)
{
    return r && r->json && r->json->is_object() ? r->json->as_object() : json::object();
}

} // namespace

class TestLayoutEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test, and after each data row. It drops answers queued for dialogs and
    // stored settings, so that a grid switched off in one test does not reach the next.
    void cleanup()
    {
        Dialogs::clearAnswers();
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void placesDragsStylesAndSaves()
    {
        Open o;
        QVERIFY(o.ok);
        // The editor opens on side 1 and names the side in its query.
        QCOMPARE(o.last(QStringLiteral("layout_get"))->queryText(), QStringLiteral("action=layout_get&fata=1"));
        QCOMPARE(o.s->tipuri().size(), 9);
        QCOMPARE(o.s->campuri().size(), 3);
        QCOMPARE(o.label(QStringLiteral("layoutContor")), QStringLiteral("9 câmpuri disponibile · 3 plasate pe tipizat"));
        QCOMPARE(o.chips(), 9);
        // The style panel exists only while a field is selected, and nothing is selected on
        // opening.
        QVERIFY(!o.f.find(QStringLiteral("layoutStil")));
        o.f.shot(QStringLiteral("layout_diploma"));

        // A tap on a chip places the type in the middle and selects it; the
        // same type twice gives two fields.
        o.f.click(QStringLiteral("layoutChip_cnp"));
        o.f.click(QStringLiteral("layoutChip_cnp"));
        QCOMPARE(o.s->campuri().size(), 5);
        QCOMPARE(o.s->selection(), 4);
        // A new field starts at 150 mm across and 105 mm down, the numbers the drag below counts
        // from. The exact middle across would be 148.5.
        QCOMPARE(o.s->campuri()[4].xl, 150.0);
        QCOMPARE(o.s->campuri()[4].size, 12.0);
        QVERIFY(o.f.find(QStringLiteral("layoutStil")));
        // "boxes": the pitch slider, no width, no "2 rânduri".
        QVERIFY(o.f.find(QStringLiteral("layoutPas")));
        QVERIFY(!o.f.find(QStringLiteral("layoutLatime")));
        QVERIFY(!o.f.find(QStringLiteral("layoutWrap")));
        QCOMPARE(o.label(QStringLiteral("layoutPasText")), QStringLiteral("6.0 mm"));
        o.f.shot(QStringLiteral("layout_diploma_boxes"));

        // Drag the last one 40 px right and 20 px down, in two movements.
        LayoutCanvas *c = o.s->canvas();
        // Millimetres per canvas pixel, the inverse of what anchor() does. They depend on the size
        // the canvas happens to have, so the expected positions are computed and not written out.
        const double kx = 297 / c->box().width(), ky = 210 / c->box().height();
        const QPoint p = o.anchor(4);
        QTest::mousePress(c, Qt::LeftButton, {}, p);
        QTest::mouseMove(c, p + QPoint(20, 10));
        QTest::mouseMove(c, p + QPoint(40, 20));
        QTest::mouseRelease(c, Qt::LeftButton, {}, p + QPoint(40, 20));
        // Each movement adds its own step and rounds to a tenth, so the expected value is rounded
        // twice as well. At 0.313 mm per pixel the steps give 156.3 and then 162.6, while a single
        // step of 40 px would give 162.5.
        const double wantX = OverprintLayout::rotunjit(OverprintLayout::rotunjit(150 + 20 * kx, 1) + 20 * kx, 1);
        QCOMPARE(o.s->campuri()[4].xl, wantX);
        QCOMPARE(o.s->campuri()[4].yl, OverprintLayout::rotunjit(OverprintLayout::rotunjit(105 + 10 * ky, 1) + 10 * ky, 1));
        // A drag far past the corner stops at the page's edge.
        const QPoint q = o.anchor(4);
        // The press uses an anchor taken after the first drag, since the field no longer lies
        // where p was.
        QTest::mousePress(c, Qt::LeftButton, {}, q);
        QTest::mouseMove(c, q + QPoint(5000, 5000));
        QTest::mouseRelease(c, Qt::LeftButton, {}, q + QPoint(5000, 5000));
        QCOMPARE(o.s->campuri()[4].xl, 297.0);
        QCOMPARE(o.s->campuri()[4].yl, 210.0);

        // A text field: width, Bold, "2 rânduri".
        o.s->_select(2);
        // Field 2 is a text field, so the width and the wrap button replace the pitch slider that
        // the "boxes" field had.
        QVERIFY(o.f.find(QStringLiteral("layoutLatime")));
        QCOMPARE(o.label(QStringLiteral("layoutLatimeText")), QStringLiteral("90 mm"));
        QCOMPARE(o.f.find<QPushButton>(QStringLiteral("layoutWrap"))->toolTip(),
                 QStringLiteral("Rupe pe mai multe rânduri la lățimea setată"));
        QVERIFY(o.f.find<QPushButton>(QStringLiteral("layoutWrap"))->isChecked());
        o.f.click(QStringLiteral("layoutBold"));
        // Setting the value on the slider itself sends the change through the same signal as a
        // drag of the handle. This slider counts whole millimetres.
        o.f.find<QSlider>(QStringLiteral("layoutLatime"))->setValue(120);
        o.f.find<QSlider>(QStringLiteral("layoutMarime"))->setValue(11); // 6 + 11 × 0.5 = 11.5 → 12
        o.f.shot(QStringLiteral("layout_diploma_text"));
        // The smaller window sizes serve only the pictures, so they are skipped when none are
        // wanted. The window is enlarged again afterwards, so the remaining steps do not run at
        // 800 × 600.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR")) {
            for (const QSize &z : {QSize(1366, 768), QSize(800, 600)}) {
                o.f.window().resize(z);
                o.f.shot(QStringLiteral("layout_diploma_%1").arg(z.width()));
            }
            o.f.window().resize(1280, 800);
        }
        QCOMPARE(o.s->campuri()[2].bold, 1);
        QCOMPARE(o.s->campuri()[2].maxw, 120.0);
        QCOMPARE(o.s->campuri()[2].size, 12.0);
        // The pad moves the selected field by half millimetres.
        const double y = o.s->campuri()[2].yl;
        o.f.click(QStringLiteral("layoutSus"));
        // The page is measured from its top, so moving up makes yl smaller.
        QCOMPARE(o.s->campuri()[2].yl, y - 0.5);

        o.f.click(QStringLiteral("layoutSalveaza"));
        QVERIFY(o.settled());
        // The body is kept in a variable because sent refers into it; a reference into the
        // temporary would dangle.
        const json::object b = body(o.last(QStringLiteral("layout_save")));
        QCOMPARE(b.at("fata").as_int64(), 1);
        const json::array &sent = b.at("campuri").as_array();
        QCOMPARE(sent.size(), std::size_t(5));
        for (const json::value &e : sent) {
            // A saved field has nine keys. The label, which a read may bring along as "eticheta",
            // is for display and is not sent back.
            QCOMPARE(e.as_object().size(), std::size_t(9));
            QVERIFY(!e.as_object().contains("eticheta"));
        }
        // as_double and as_int64 accept only their own kind of number, so these lines also fix how
        // the values are written: measures as decimals, the bold flag as an integer.
        QCOMPARE(sent[2].as_object().at("maxw").as_double(), 120.0);
        QCOMPARE(sent[2].as_object().at("bold").as_int64(), 1);
        QCOMPARE(sent[4].as_object().at("xl").as_double(), 297.0);
        QCOMPARE(o.bar(), QStringLiteral("Așezare salvată (5 câmpuri)."));
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Success);

        // The saved layout comes back on the next visit; a reset brings the
        // default back and is followed by a new read.
        const int gets = o.count(QStringLiteral("layout_get"));
        // The answer has to be queued before the click that asks for it. Declining must leave the
        // server untouched.
        Dialogs::setNextConfirm(false);
        o.f.click(QStringLiteral("layoutReset"));
        QCOMPARE(o.count(QStringLiteral("layout_reset")), 0);
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("layoutReset"));
        QVERIFY(o.f.server().waitFor(QStringLiteral("layout_reset")));
        // Between the reset's answer and the new read the screen may be idle for a moment, so
        // settled() alone could return too early. Waiting for the extra layout_get closes that
        // gap.
        QVERIFY(TestWait::until([&] { return o.count(QStringLiteral("layout_get")) == gets + 1; }));
        QVERIFY(o.settled());
        QCOMPARE(body(o.last(QStringLiteral("layout_reset"))), json::object({{"fata", 1}}));
        // Five fields were saved, so three can only come from the default the reset brought back.
        QCOMPARE(o.s->campuri().size(), 3);
        QCOMPARE(o.bar(), QStringLiteral("Resetat la implicit."));
    }

    void certificateSavesWithoutSideAndAnEmptyList()
    {
        Open o(QStringLiteral("certLing"), QStringLiteral("digital"));
        QVERIFY(o.ok);
        // With the subtype "digital" the editor talks to that certificate's own address, not to
        // the diploma one.
        QCOMPARE(o.last(QStringLiteral("layout_get"))->path, kDigital);
        // The certificate has no side switch, and accordingly its requests carry no "fata".
        QVERIFY(!o.f.find(QStringLiteral("layoutFata1")));
        QVERIFY(o.s->canvas()->hasPicture());
        QVERIFY(o.label(QStringLiteral("layoutAjutor"))
                    .endsWith(QStringLiteral("× pe bulina selectată = îl ștergi. DUBLU-CLIC = îți arată valoarea din "
                                             "înregistrarea curentă.")));
        o.s->_select(0);
        o.f.shot(QStringLiteral("layout_certificat_selectat"));
        // Each removal shortens the list, so index 0 is valid until the list is empty.
        while (!o.s->campuri().isEmpty())
            o.s->_sterge(0);
        // Removing placed fields does not change how many types are on offer.
        QCOMPARE(o.label(QStringLiteral("layoutContor")), QStringLiteral("8 câmpuri disponibile · 0 plasate pe tipizat"));
        o.f.click(QStringLiteral("layoutSalveaza"));
        QVERIFY(o.settled());
        const fake::Request *r = o.last(QStringLiteral("layout_save"));
        // The subtype travels in the query. The body checked next holds the field list alone,
        // without a side.
        QCOMPARE(r->queryText(), QStringLiteral("action=layout_save&subtip=digital"));
        // The key must be sent even with nothing in it: an empty list is a layout of its own, and
        // the server has to be told of it.
        QCOMPARE(body(r), json::object({{"campuri", json::array()}}));
        QCOMPARE(o.bar(), QStringLiteral("Așezare salvată (0 câmpuri)."));
        // A failed reset is orange and the layout is read again all the same.
        o.f.server().on(kDigital, QStringLiteral("layout_reset"), fake::Reply::json(R"({"success":1})"));
        // The scripted reply carries the number 1 where a boolean is required, so the editor must
        // take the reset as failed.
        const int gets = o.count(QStringLiteral("layout_get"));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("layoutReset"));
        QVERIFY(TestWait::until([&] { return o.count(QStringLiteral("layout_get")) == gets + 1; }));
        QVERIFY(o.settled());
        QCOMPARE(o.bar(), QStringLiteral("Reset: Eroare reset layout."));
        // A warning and not an error, in contrast to a failed save, which shows the error level.
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Warning);
        // The stored empty layout is what the server now has.
        QCOMPARE(o.s->campuri().size(), 0);
    }

    void onlyBooleanTrueSaves_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        QTest::newRow("true") << QByteArray(R"({"success":true})") << "Așezare salvată (3 câmpuri)." << true;
        // Without a message in the reply, the bar falls back to the HTTP status and the raw body,
        // which is the only clue left to the user.
        QTest::newRow("one") << QByteArray(R"({"success":1})") << R"(Răspuns invalid (HTTP 200): {"success":1})" << false;
        // The text "true" is refused like the number 1, but here the reply has a message, and that
        // is what the bar shows.
        QTest::newRow("text true") << QByteArray(R"({"success":"true","message":"Nu s-a salvat"})") << "Nu s-a salvat" << false;
    }
    void onlyBooleanTrueSaves()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        Open o;
        QVERIFY(o.ok);
        // Scripted only after opening, and for the save action alone, so the first read still gets
        // the platform's normal layout.
        o.f.server().on(kDiplome, QStringLiteral("layout_save"), fake::Reply::json(reply.constData()));
        o.s->_select(0);
        // Makes an edit that differs from what was loaded; otherwise the check that edits survive
        // would prove nothing.
        o.s->_nudge(0.5, 0);
        const double x = o.s->campuri()[0].xl;
        o.f.click(QStringLiteral("layoutSalveaza"));
        QVERIFY(o.f.server().waitFor(QStringLiteral("layout_save")));
        QVERIFY(o.settled());
        QCOMPARE(o.bar(), message);
        QCOMPARE(o.s->bar()->level(), saved ? MessageBar::Level::Success : MessageBar::Level::Error);
        // The edits stay on screen either way.
        QCOMPARE(o.s->campuri()[0].xl, x);
        // The button must come back after a failure too, so that the user can try again.
        QVERIFY(o.f.find<QPushButton>(QStringLiteral("layoutSalveaza"))->isEnabled());
    }

    void refusedReadShowsItsMessageAndCannotBeSaved()
    {
        // The refusal has to be scripted through the hook, because the read it answers happens
        // while the constructor runs.
        Open o(QStringLiteral("atestat"), QString(), [](GuiFixture &f) {
            f.server().on(kBase + QStringLiteral("atestat_profesional/atestat_profesional_api.php"),
                          QStringLiteral("layout_get"), fake::Reply::json(R"({"success":false,"message":"Acces interzis"})"));
        });
        // A refused read still counts as opened: ok means that the screen exists and is idle, not
        // that the read succeeded.
        QVERIFY(o.ok);
        QCOMPARE(o.s->loadError().value_or(QString()), QStringLiteral("Acces interzis"));
        QCOMPARE(o.label(QStringLiteral("layoutEroare")), QStringLiteral("Acces interzis"));
        // The canvas is not built at all after a refusal; the error label is shown instead.
        QVERIFY(!o.f.find(QStringLiteral("layoutCanvas")));
        QCOMPARE(o.s->family().titlu, QStringLiteral("Editor așezare diplomă"));
        o.f.shot(QStringLiteral("layout_atestat_refuzat"));
        // Nothing reaches the server, whatever is tried.
        o.s->_adauga(Overprint::TipCamp());
        // Called directly, past any button that might be missing or disabled, so the methods
        // themselves must refuse when no layout has been loaded.
        o.s->_salveaza();
        // That nothing was sent can only be seen by waiting. The pause gives a wrongly sent
        // request time to arrive before the count.
        QTest::qWait(100);
        QCOMPARE(o.count(QStringLiteral("layout_save")), 0);
        QCOMPARE(o.s->campuri().size(), 0);
        // The title bar still works: the other side loads.
        o.f.server().clearScript();
        o.f.click(QStringLiteral("layoutFata2"));
        QVERIFY(o.settled());
        // A successful read clears the earlier error, and side 2 brings its own single field.
        QVERIFY(!o.s->loadError());
        QCOMPARE(o.s->side(), 2);
        QCOMPARE(o.s->campuri().size(), 1);
    }

    void lateAnswerForAnEarlierSideIsDropped()
    {
        Open o;
        QVERIFY(o.ok);
        // Side 2 answers with a marker field only once side 1, chosen again
        // meanwhile, has answered.
        auto late = std::make_unique<QObject>();
        // The first reply is held until the object behind late is destroyed, while the second goes
        // out at once. The answers thus arrive in the reverse order of the questions.
        o.f.server().onQueue(
            kDiplome, QStringLiteral("layout_get"),
            {fake::Reply::json(R"({"success":true,"data":{"tipuri":[],"instante":[{"camp":"tarziu"}]}})").until(late.get()),
             fake::Reply::json(R"({"success":true,"data":{"tipuri":[],"instante":[{"camp":"fata1"}]}})")});
        o.s->campuri()[0].xl = 1; // an unsaved edit, dropped with the side change
        // Taken after opening, so the first read is not counted among the two that follow.
        const int asked = o.count(QStringLiteral("layout_get"));
        o.f.click(QStringLiteral("layoutFata2"));
        QVERIFY(o.s->loading());
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return o.count(QStringLiteral("layout_get")) == asked + 1; }));
        o.f.click(QStringLiteral("layoutFata1"));
        QVERIFY(TestWait::until([&] { return o.count(QStringLiteral("layout_get")) == asked + 2; }));
        QVERIFY(o.settled());
        // The editor is idle although the first answer is still outstanding: only the latest read
        // counts as loading.
        QCOMPARE(o.s->campuri().size(), 1);
        // Lets the held answer go. The wait that follows is essential, as the checks below would
        // otherwise run before the late answer had a chance to do harm.
        late.reset();
        QVERIFY(TestWait::repliesTaken(o.f));
        QCOMPARE(o.s->side(), 1);
        QCOMPARE(o.s->campuri().size(), 1);
        // Both answers hold one field, so the count cannot tell them apart. The key can: "tarziu"
        // here would mean that the late answer had won.
        QCOMPARE(o.s->campuri()[0].camp, QStringLiteral("fata1"));
        QVERIFY(o.f.find<QToolButton>(QStringLiteral("layoutFata1"))->isChecked());
    }

    void slidersClampOnlyWhatTheyShow()
    {
        Open o({}, {}, [](GuiFixture &f) {
            // The fields mix numbers with numbers written as text, which must both be read, and go
            // past what the sliders can show: a size of 30, a width of 0 and a pitch of 0.
            f.server().on(kDiplome, QStringLiteral("layout_get"), fake::Reply::json(R"({"success":true,"data":{
                "tipuri":[],"instante":[{"camp":"nume","eticheta":"Nume","tip":"text","xl":"12.5","yl":20,"size":30,"maxw":0},
                {"camp":"cnp","tip":"boxes","xl":100,"yl":"x","size":"9","pitch":0}]}})"));
        });
        QVERIFY(o.ok);
        o.s->_select(0);
        // A step is half a point from 6 upwards, so 32 means 22 pt, as far as the handle goes
        // here. The label shows the true 30.
        QCOMPARE(o.f.find<QSlider>(QStringLiteral("layoutMarime"))->value(), 32);
        QCOMPARE(o.label(QStringLiteral("layoutMarimeText")), QStringLiteral("30 pt"));
        // A width of 0 means no limit, which is shown as ∞ and explained in the tooltip.
        QCOMPARE(o.label(QStringLiteral("layoutLatimeText")), QStringLiteral("∞"));
        QCOMPARE(o.f.find<QSlider>(QStringLiteral("layoutLatime"))->toolTip(), QStringLiteral("fără limită"));
        o.s->_select(1);
        QCOMPARE(o.f.find<QSlider>(QStringLiteral("layoutPas"))->value(), 30); // stands at 6
        // The label tells the stored pitch even though the handle stands somewhere else.
        QCOMPARE(o.label(QStringLiteral("layoutPasText")), QStringLiteral("0.0 mm"));
        // A text that is no number reads as 0: the field sits at the top.
        QCOMPARE(o.s->campuri()[1].yl, 0.0);
        o.f.server().clearScript();
        o.f.click(QStringLiteral("layoutSalveaza"));
        QVERIFY(o.settled());
        // Nothing was moved, so the save must return the values as loaded, out of range or not.
        // The object is kept in a variable because sent refers into it.
        const json::object saved = body(o.last(QStringLiteral("layout_save")));
        const json::array &sent = saved.at("campuri").as_array();
        QCOMPARE(sent[0].as_object().at("size").as_double(), 30.0);
        QCOMPARE(sent[0].as_object().at("xl").as_double(), 12.5);
        QCOMPARE(sent[1].as_object().at("pitch").as_double(), 0.0);
        // The size came as the text "9" and goes back as a number.
        QCOMPARE(sent[1].as_object().at("size").as_double(), 9.0);
        // Moving the slider writes its value.
        o.f.find<QSlider>(QStringLiteral("layoutPas"))->setValue(31);
        // A step is a tenth of a millimetre from 3 upwards: 3 + 31 × 0.1 = 6.1. The pitch changes
        // now because the slider really moved.
        QCOMPARE(o.s->campuri()[1].pitch, 6.1);
        QCOMPARE(o.label(QStringLiteral("layoutPasText")), QStringLiteral("6.1 mm"));
    }

    void filterKeepsLabelsOrKeysAndTheCounterCountsAll()
    {
        Open o;
        QVERIFY(o.ok);
        o.f.type(QStringLiteral("layoutCauta"), QStringLiteral("CNP"));
        // The filter is stored in lower case, which makes the search independent of how it was
        // typed.
        QCOMPARE(o.s->filter(), QStringLiteral("cnp"));
        // Lets the event loop run so that the chips have followed the filter before they are
        // counted.
        QTest::qWait(10);
        // The two are cnp and cnp_cotor.
        QCOMPARE(o.chips(), 2);
        QVERIFY(o.f.find(QStringLiteral("layoutChip_cnp_cotor")));
        QCOMPARE(o.label(QStringLiteral("layoutContor")), QStringLiteral("9 câmpuri disponibile · 3 plasate pe tipizat"));
        // This word is in the label and not in the key loc_judet, so the match has to come from
        // the label. It also needs Ș to be lower-cased properly, not just the plain letters.
        o.f.type(QStringLiteral("layoutCauta"), QStringLiteral("NAȘTERII"));
        QTest::qWait(10);
        QCOMPARE(o.chips(), 1);
        QVERIFY(o.f.find(QStringLiteral("layoutChip_loc_judet")));
        o.f.type(QStringLiteral("layoutCauta"), QString());
        QTest::qWait(10);
        QCOMPARE(o.chips(), 9);
    }

    void previewShowsTheValueOrTheEmptyNote()
    {
        Open o;
        QVERIFY(o.ok);
        // Double click on the placed name.
        QTest::mouseDClick(o.s->canvas(), Qt::LeftButton, {}, o.anchor(0));
        // The dialog does not hold up the test, so it is waited for by name and can be inspected
        // while open.
        QDialog *d = qobject_cast<QDialog *>(o.f.waitForDialog(QStringLiteral("layoutPreview")));
        QVERIFY(d);
        QCOMPARE(o.label(QStringLiteral("layoutPreviewValoare")), QStringLiteral("Popescu Ana Maria"));
        QCOMPARE(o.label(QStringLiteral("layoutPreviewElev")), QStringLiteral("Popescu Ana Maria — CNP 6050312045678"));
        QCOMPARE(o.label(QStringLiteral("layoutPreviewTitlu")), QStringLiteral("Numele și prenumele"));
        o.f.shot(QStringLiteral("layout_preview_valoare"), d);
        o.f.click(QStringLiteral("layoutPreviewInchide"));
        // The next preview has the same object name, so the old one must be gone first or it would
        // be found in its place.
        QVERIFY(TestWait::until([&] { return !o.f.find(QStringLiteral("layoutPreview")); }));
        // The female ending and an empty value, through the screen's engine.
        QCOMPARE(o.s->_valoareCurenta(QStringLiteral("titlu")), QStringLiteral("-rei"));
        // The county is empty in the record, so the town stands alone without a separator.
        QCOMPARE(o.s->_valoareCurenta(QStringLiteral("loc_judet")), QStringLiteral("Bacău"));
        o.s->_arataValoare(QStringLiteral("serie_diploma"), QStringLiteral("Seria diplomei"));
        QWidget *gol = o.f.waitForDialog(QStringLiteral("layoutPreview"));
        QVERIFY(gol);
        // An empty value gets a note saying that a dash will be printed, so the dialog is never
        // just blank.
        QCOMPARE(o.label(QStringLiteral("layoutPreviewValoare")), QStringLiteral("— gol în înregistrare (se va tipări o liniuță) —"));
        o.f.shot(QStringLiteral("layout_preview_gol"), gol);
        // Esc closes it too.
        QTest::keyClick(o.f.waitForDialog(QStringLiteral("layoutPreview")), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !o.f.find(QStringLiteral("layoutPreview")); }));
    }

    void chipDoubleClickPreviewsWithoutPlacing()
    {
        // A short double-click time, which the chips take when they are made:
        // the tap they wait out is as short.
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(80);
        // The interval belongs to the whole application. The guard puts it back even when a failed
        // check leaves the test early.
        const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
        Open o;
        QVERIFY(o.ok);
        QWidget *chip = o.f.find(QStringLiteral("layoutChip_titlu"));
        QVERIFY(chip);
        // A simulated double click begins with an ordinary press and release, so the chip has a
        // placement pending that the second click must cancel.
        QTest::mouseDClick(chip, Qt::LeftButton);
        QVERIFY(o.f.waitForDialog(QStringLiteral("layoutPreview")));
        QCOMPARE(o.label(QStringLiteral("layoutPreviewValoare")), QStringLiteral("-rei"));
        // Waits 80 + 100 = 180 ms, well past the time at which a placement that was not cancelled
        // would have added a field.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(o.s->campuri().size(), 3);
        QTest::keyClick(o.f.waitForDialog(QStringLiteral("layoutPreview")), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return !o.f.find(QStringLiteral("layoutPreview")); }));
        // A single click places one field once the double-click time is over.
        QTest::mouseClick(chip, Qt::LeftButton);
        // Right after the click nothing has been placed yet, as the chip cannot know whether a
        // second click will come.
        QCOMPARE(o.s->campuri().size(), 3);
        QVERIFY(TestWait::until([&] { return o.s->campuri().size() == 4; }));
        QCOMPARE(o.s->campuri()[3].camp, QStringLiteral("titlu"));
    }

    void keyboardNudgesAndDeletes()
    {
        Open o;
        QVERIFY(o.ok);
        LayoutCanvas *c = o.s->canvas();
        QTest::mouseClick(c, Qt::LeftButton, {}, o.anchor(1));
        QCOMPARE(o.s->selection(), 1);
        // The key presses below go to the canvas, so the click that selects a field must also give
        // it the focus.
        QVERIFY(c->hasFocus());
        const double x = o.s->campuri()[1].xl, y = o.s->campuri()[1].yl;
        QTest::keyClick(c, Qt::Key_Right);
        QTest::keyClick(c, Qt::Key_Right);
        QTest::keyClick(c, Qt::Key_Up);
        // Two presses of half a millimetre each make 1.0; the one upward press makes 0.5.
        QCOMPARE(o.s->campuri()[1].xl, x + 1.0);
        QCOMPARE(o.s->campuri()[1].yl, y - 0.5);
        // The × of the selected marker and the Delete key remove fields.
        QTest::mouseClick(c, Qt::LeftButton, {}, c->deleteRect().center().toPoint());
        QCOMPARE(o.s->campuri().size(), 2);
        // Removing the selected field clears the selection instead of passing it to a neighbour,
        // and so the style panel goes away too.
        QCOMPARE(o.s->selection(), -1);
        QVERIFY(!o.f.find(QStringLiteral("layoutStil")));
        // The Delete key acts on the selected field, so one has to be selected again first.
        QTest::mouseClick(c, Qt::LeftButton, {}, o.anchor(0));
        QTest::keyClick(c, Qt::Key_Delete);
        QCOMPARE(o.s->campuri().size(), 1);
        // A press on empty canvas selects nothing.
        QTest::mouseClick(c, Qt::LeftButton, {}, c->box().bottomRight().toPoint() - QPoint(3, 3));
        // The click lands 3 px inside the page's corner, still on the page but away from the
        // remaining field.
        QCOMPARE(o.s->selection(), -1);
    }

    void professionalCertificatePrintScreenOpensItsOwnEditor()
    {
        // Open pushes the editor directly. Here the way through the print screen is the point, so
        // the steps are written out.
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.open(CertCompetenteHubScreen::route);
        f.router().pushScreen(CertCompetenteHubScreen::route, QStringLiteral("atestat_print"), {{QStringLiteral("row"), kRow}});
        QVERIFY(TestWait::until([&] { return f.findType<OverprintPrintScreen>() != nullptr; }));
        f.click(QStringLiteral("printEditor"));
        LayoutEditorScreen *s = nullptr;
        // Looking for the derived type proves that the print screen opened this certificate's own
        // editor and not the general one.
        QVERIFY(TestWait::until([&] { return (s = f.findType<AtestatLayoutEditorScreen>()) != nullptr; }));
        QVERIFY(TestWait::until([&] { return !s->loading(); }));
        // The address confirms it: the layout is read from the certificate's own endpoint.
        QCOMPARE(f.server().last(QStringLiteral("layout_get"))->path,
                 kBase + QStringLiteral("atestat_profesional/atestat_profesional_api.php"));
        QCOMPARE(s->campuri().size(), 3);
        f.shot(QStringLiteral("layout_atestat"));
    }

    void gridPreferenceIsSharedWithThePrintScreen()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        // With the settings cleared, the grid is on by default, and the steps below build on that.
        QVERIFY(DiplomePrefs::getCaroiaj());
        f.open(DiplomeBacScreen::route);
        f.router().pushScreen(DiplomeBacScreen::route, DiplomeBacScreen::printKey, {{QStringLiteral("row"), kRow}});
        OverprintPrintScreen *print = nullptr;
        QVERIFY(TestWait::until([&] { return (print = f.findType<OverprintPrintScreen>()) != nullptr; }));
        // Kept open under the editor, this screen is looked at again after the way back.
        QVERIFY(print->grid());
        f.click(QStringLiteral("printEditor"));
        LayoutEditorScreen *s = nullptr;
        QVERIFY(TestWait::until([&] { return (s = f.findType<LayoutEditorScreen>()) != nullptr; }));
        QCOMPARE(s->family().familie, Overprint::Familie::diplome);
        QVERIFY(s->grid());
        QCOMPARE(f.find<QToolButton>(QStringLiteral("layoutCaroiaj"))->toolTip(), QStringLiteral("Ascunde caroiajul 10mm"));
        f.click(QStringLiteral("layoutCaroiaj"));
        // The click stores the preference at once, without a save of the layout.
        QVERIFY(!DiplomePrefs::getCaroiaj());
        QCOMPARE(f.find<QToolButton>(QStringLiteral("layoutCaroiaj"))->toolTip(), QStringLiteral("Arată caroiajul 10mm"));
        f.router().pop();
        // The print screen was built while the grid was on, so it has to take up the changed
        // preference on return and cannot rely on what it read at the start.
        QVERIFY(TestWait::until([&] { return !print->grid(); }));
        // A new editor starts from the stored value.
        f.click(QStringLiteral("printEditor"));
        // The search assigns s anew, as the pointer to the first editor is of no use once that
        // screen has been popped.
        QVERIFY(TestWait::until([&] { return (s = f.findType<LayoutEditorScreen>()) != nullptr; }));
        QVERIFY(!s->grid());
    }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestLayoutEditor)
#include "test_layout_editor.moc"
