// The class forum against the sample platform over loopback: the topic list
// in both modes, topic creation and its checks, the thread (grouping, own
// controls, posting text before the file, the retry that does not post the
// text twice, the size limit, the lock), moderation, participants, the image
// viewer, and answers that arrive after a screen closed.
#include "core/session/app_context.h"
#include "net_wait.h"
#include "event_wait.h"
#include "gui_fixture.h"
#include "modules/elev/screens/home_elev_screen.h"
#include "modules/forum/screens/forum_creare_tema_screen.h"
#include "modules/forum/screens/forum_screen.h"
#include "modules/forum/screens/forum_tema_detail_screen.h"
#include "modules/forum/screens/image_viewer_screen.h"
#include "modules/forum/screens/participanti_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QAccessible>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>

namespace {
// The path under which the tests replace the server's answers, together with the name of an
// action.
const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QString kTeacher = QStringLiteral("1800101040017");
const QString kStudent = QStringLiteral("5090915040039");

// Gives null while there is no application or router yet, and when the current screen is of
// another type, so it can be polled at any moment of a transition.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}
template<typename T>
T *waitTop(GuiFixture &f)
{
    (void)TestWait::until([&] { return top<T>(f) != nullptr; });
    // The result of the wait is dropped because the lookup is repeated here: after a timeout it
    // simply gives null, which callers check.
    return top<T>(f);
}
// Accepts null and answers false, so the result of waitTop can be passed in directly, without a
// check in between.
template<typename S>
bool loaded(S *s)
{
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return false;
    // Widgets added to a shown screen appear on the next pass of the loop.
    QCoreApplication::processEvents();
    return true;
}

// Starts the application, signs the teacher in and opens the topic list, giving null if any step
// fails. The test class has a slot of the same name that hides this function, which is why the
// slots call it as ::teacherList.
ForumScreen *teacherList(GuiFixture &f)
{
    if (!f.start() || !f.signIn(UserType::cadre, kTeacher))
        return nullptr;
    f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("forum"));
    ForumScreen *s = waitTop<ForumScreen>(f);
    return loaded(s) ? s : nullptr;
}

// Opens a thread over the current screen and waits for its content; a user has to be signed in
// already. The flag elev picks both the route and the screen's student mode, so the two cannot
// disagree.
ForumTemaDetailScreen *openThread(GuiFixture &f, qint64 id, bool elev = false)
{
    QVariantMap extra{{QStringLiteral("idTema"), QVariant::fromValue<qint64>(id)}, {QStringLiteral("modElev"), elev}};
    f.router().pushScreen(elev ? QStringLiteral("/elev") : QStringLiteral("/cadre"), QStringLiteral("forum_tema"), extra);
    ForumTemaDetailScreen *s = waitTop<ForumTemaDetailScreen>(f);
    return loaded(s) ? s : nullptr;
}

// Keeps the order of the menu, so comparing the whole list also checks the order and that there
// are no extra entries.
QStringList menuEntries(ForumTemaDetailScreen *s)
{
    QStringList out;
    for (QAction *a : s->moderationMenu()->actions())
        out << a->text();
    return out;
}
// Looks an entry up by its data and not by its text, because the text changes with the state of
// the topic: "lock" reads "Blochează" or "Deblochează". Gives null if no entry matches.
QAction *menuAction(ForumTemaDetailScreen *s, const QString &value)
{
    for (QAction *a : s->moderationMenu()->actions())
        if (a->data().toString() == value)
            return a;
    return nullptr;
}
// Finds a shown widget only, so a hidden one counts as missing. Where a control must not even have
// been created, the tests use findChild instead.
template<typename T = QWidget>
T *child(QWidget *w, const QString &name)
{
    for (T *c : w->findChildren<T *>(name))
        if (GuiFixture::isShown(c))
            return c;
    return nullptr;
}
// Fills the file with the letter x up to the exact size asked for. The content is no real picture
// or PDF, so the content types expected in the uploads can come only from the file name. The file
// is closed on return, before a screen reads it.
QString writeFile(QTemporaryDir &dir, const QString &name, qint64 size)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
    return f.fileName();
}
} // namespace

// The temporary folder belongs to the test object, so picked files outlive the single slot and are
// removed at the end. Application and server are created anew in each test through its own
// GuiFixture.
class TestForum : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test, failed ones included. A dialog answer that was prepared but not used
    // would otherwise be taken by the first dialog of the next test.
    void cleanup() { Dialogs::clearAnswers(); }

    void teacherList()
    {
        GuiFixture f;
        ForumScreen *s = ::teacherList(f);
        QVERIFY(s);
        // Only the teacher's own topics, pinned first, then newest first.
        QList<qint64> ids;
        for (const ForumTema &t : s->teme())
            ids << t.id;
        QCOMPARE(ids, (QList<qint64>{1, 3, 4, 2}));
        QVERIFY(child(s, QStringLiteral("forumTemaNoua")));
        QVERIFY(child(s, QStringLiteral("forumCategorieToate")));
        QCOMPARE(f.server().last(QStringLiteral("teme_lista"))->header("X-Tip"), QByteArray("cadru"));
        // Without a chosen category the parameter is left out of the request altogether, not sent
        // empty.
        QVERIFY(!f.server().last(QStringLiteral("teme_lista"))->hasQuery(QStringLiteral("id_categorie")));
        f.shot(QStringLiteral("forum_lista_cadru"));
        // A category chip narrows the list on the server.
        f.click(QStringLiteral("forumCategorie_2"));
        QVERIFY(loaded(s));
        // The narrowing is checked on both sides: the request carries the category, and the list
        // holds just the one topic that came back.
        QCOMPARE(f.server().last(QStringLiteral("teme_lista"))->queryValue(QStringLiteral("id_categorie")), QStringLiteral("2"));
        QCOMPARE(s->teme().size(), 1);
        QCOMPARE(s->selectedCategorie(), std::optional<qint64>(2));
    }

    void studentTab()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signIn(UserType::elev, kStudent));
        auto *home = waitTop<HomeElevScreen>(f);
        QVERIFY(home);
        // For a student the forum is a tab of the home screen and not a screen of its own, so it
        // is reached through the tab widget; the router still has the home screen on top.
        home->tabs()->setCurrentIndex(2);
        auto *s = qobject_cast<ForumScreen *>(home->tabs()->widget(2));
        QVERIFY(loaded(s));
        QVERIFY(s->esteElev());
        // Searched with findChild, so these two buttons must not exist at all for a student, not
        // even hidden.
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("forumTemaNoua")));
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("forumRefresh")));
        QCOMPARE(s->teme().size(), 3);
        QCOMPARE(f.server().last(QStringLiteral("teme_lista"))->header("X-Tip"), QByteArray("elev"));
        f.shot(QStringLiteral("forum_lista_elev"));
        // F5 in the tab reloads the list.
        const int before = f.server().count(QStringLiteral("teme_lista"));
        // The key goes to the home screen, which has to pass the reload on to the tab in front.
        // The count was taken just before, so only a new request ends the wait.
        QTest::keyClick(home, Qt::Key_F5);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("teme_lista")) > before; }));
    }

    void categoryRowAndIds()
    {
        GuiFixture f;
        f.server().on(kForum, QStringLiteral("categorii"), fake::Reply::json("{\"categorii\":[]}"));
        // The empty category answer is set before this call because the list asks for its
        // categories while it opens.
        ForumScreen *s = ::teacherList(f);
        QVERIFY(s);
        // No categories: no row at all, not even "Toate".
        QVERIFY(!child(s, QStringLiteral("forumCategorii")));
        f.server().on(kForum, QStringLiteral("categorii"),
                      fake::Reply::json("{\"categorii\":[{\"id_categorie\":0,\"denumire\":\"Zero\"}]}"));
        // Loading again on the same screen shows that the row appears once there is a category,
        // and does not depend on how the screen was first built.
        s->_load();
        QVERIFY(loaded(s));
        QVERIFY(child(s, QStringLiteral("forumCategorii")));
        // An id of 0 is treated as no filter: the chip can be selected, but the request goes out
        // without id_categorie.
        s->selectCategorie(0);
        QVERIFY(loaded(s));
        QVERIFY(!f.server().last(QStringLiteral("teme_lista"))->hasQuery(QStringLiteral("id_categorie")));
    }

    // Two loads overlap and the older answer arrives last. Without a guard in the screen, the list
    // would end up showing topic 71 of the first load in place of 72.
    void newestLoadWins()
    {
        GuiFixture f;
        ForumScreen *s = ::teacherList(f);
        QVERIFY(s);
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second was taken
        // The queue hands its answers out in order, one per request. The first is held back for as
        // long as the object in held lives, the second goes out at once.
        f.server().onQueue(kForum, QStringLiteral("teme_lista"),
                           {fake::Reply::json("{\"teme\":[{\"id_tema\":71,\"titlu\":\"veche\"}]}").until(held.get()),
                            fake::Reply::json("{\"teme\":[{\"id_tema\":72,\"titlu\":\"noua\"}]}")});
        const int asked = f.server().count(QStringLiteral("teme_lista"));
        s->_load();
        // The second load starts once the first has reached the server: the
        // queue's held answer is the first load's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("teme_lista")) > asked; }));
        s->_load();
        QVERIFY(loaded(s));
        // Letting the object go releases the first answer, now that the second one is already on
        // screen.
        held.reset();
        // Waits until the late answer has really been received. Without this the checks below
        // could run before it arrives and pass without testing anything.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(s->teme().size(), 1);
        QCOMPARE(s->teme()[0].id, 72);
    }

    // The rows also fix the order of the checks: with everything missing the class is reported
    // first. Title and content made of blanks, a line break included, count as empty.
    void creationChecks_data()
    {
        QTest::addColumn<bool>("clasa");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("continut");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << false << ""
                                 << ""
                                 << "Selectați clasa";
        QTest::newRow("no class") << false << "Titlu"
                                  << "Text"
                                  << "Selectați clasa";
        QTest::newRow("blank title") << true << "   "
                                     << "Text"
                                     << "Introduceți titlul";
        QTest::newRow("blank content") << true << "Titlu"
                                       << " \n "
                                       << "Introduceți conținutul";
    }
    void creationChecks()
    {
        QFETCH(bool, clasa);
        QFETCH(QString, titlu);
        QFETCH(QString, continut);
        QFETCH(QString, message);
        GuiFixture f;
        ForumScreen *list = ::teacherList(f);
        QVERIFY(list);
        f.click(QStringLiteral("forumTemaNoua"));
        auto *form = waitTop<ForumCreareTemaScreen>(f);
        QVERIFY(loaded(form));
        auto *cat = child<QComboBox>(form, QStringLiteral("forumCategorie"));
        // A category is already chosen when the form opens, so there is no warning for a missing
        // one among the rows.
        QCOMPARE(cat->currentText(), QStringLiteral("Teme și proiecte"));
        // Without this step no class is selected, which is what the first two rows rely on.
        if (clasa)
            child<QComboBox>(form, QStringLiteral("forumClasa"))->setCurrentIndex(0);
        f.type(QStringLiteral("forumTitlu"), titlu);
        f.type(QStringLiteral("forumContinut"), continut);
        form->_salveaza();
        // Read straight after the call, with no wait, because the checks run in the form itself
        // before anything is sent.
        QCOMPARE(form->messageBar()->text(), message);
        QCOMPARE(form->messageBar()->level(), MessageBar::Level::Warning);
        QCOMPARE(f.server().count(QStringLiteral("tema_creare")), 0);
    }

    // Saves the same form three times, first cancelled, then refused, then accepted, so it also
    // shows that the first two leave the form usable with its content in place.
    void creation()
    {
        GuiFixture f;
        ForumScreen *list = ::teacherList(f);
        QVERIFY(list);
        f.click(QStringLiteral("forumTemaNoua"));
        auto *form = waitTop<ForumCreareTemaScreen>(f);
        QVERIFY(loaded(form));
        QCOMPARE(child<QLineEdit>(form, QStringLiteral("forumTitlu"))->maxLength(), 300);
        child<QComboBox>(form, QStringLiteral("forumClasa"))->setCurrentIndex(0);
        // The second entry of the box; it is the category whose id 2 is expected in the request
        // further down.
        child<QComboBox>(form, QStringLiteral("forumCategorie"))->setCurrentIndex(1);
        // The blanks at both ends are there to tell the field from the request: the field must
        // keep them, the request must not have them.
        f.type(QStringLiteral("forumTitlu"), QStringLiteral("  Excursie la planetariu  "));
        f.type(QStringLiteral("forumContinut"), QStringLiteral("  Cine vine?  "));
        f.shot(QStringLiteral("forum_creare"));
        // "Anulează" sends nothing.
        Dialogs::setNextConfirm(false);
        // Saving asks for confirmation, so the answer is prepared before the call.
        form->_salveaza();
        QCOMPARE(f.server().count(QStringLiteral("tema_creare")), 0);
        // A refusal sent with status 200 keeps the form open, in red.
        f.server().on(kForum, QStringLiteral("tema_creare"),
                      fake::Reply::json("{\"success\":false,\"message\":\"Clasa este arhivată.\"}"));
        Dialogs::setNextConfirm(true);
        form->_salveaza();
        // Waits for both conditions: the request must have reached the server, and the form must
        // have finished with the answer, before its message is read.
        QVERIFY(TestWait::until([&] { return !form->isSaving() && f.server().count(QStringLiteral("tema_creare")) == 1; }));
        QCOMPARE(form->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(form->messageBar()->text().startsWith(QStringLiteral("Eroare: ")));
        QVERIFY(form->messageBar()->text().contains(QStringLiteral("Clasa este arhivată.")));
        QCOMPARE(top<ForumCreareTemaScreen>(f), form);
        // The title is still there as typed, blanks included: trimming is done on what is sent and
        // does not touch the field.
        QCOMPARE(child<QLineEdit>(form, QStringLiteral("forumTitlu"))->text(), QStringLiteral("  Excursie la planetariu  "));
        // Accepted: the six keys, trimmed; the list reloads with the message.
        f.server().clearScript();
        Dialogs::setNextConfirm(true);
        // Counted before saving, so that the reload that follows the save can be told from earlier
        // loads.
        const int loads = f.server().count(QStringLiteral("teme_lista"));
        form->_salveaza();
        // Compares the pointer, not just the type: the form has to close and uncover the same list
        // screen, not open a second one.
        QVERIFY(TestWait::until([&] { return top<ForumScreen>(f) == list; }));
        const fake::Request *r = f.server().last(QStringLiteral("tema_creare"));
        // Comparing the whole list of keys fixes their order as well and rules out extra ones.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_unit_sc", "anull", "id_clasa", "id_categorie", "titlu", "continut"}));
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Excursie la planetariu"));
        QCOMPARE(r->bodyText("continut"), QStringLiteral("Cine vine?"));
        QCOMPARE(r->bodyText("id_clasa"), QStringLiteral("11"));
        QCOMPARE(r->bodyText("id_categorie"), QStringLiteral("2"));
        QCOMPARE(r->bodyText("anull"), QStringLiteral("2026"));
        QVERIFY(TestWait::until([&] {
            return f.server().count(QStringLiteral("teme_lista")) > loads && !list->isLoading();
        }));
        QCOMPARE(list->messageBar()->level(), MessageBar::Level::Success);
        // Four topics before, and the new one makes five, so the reload shows what the server
        // stored.
        QCOMPARE(list->teme().size(), 5);
    }

    void threadGroupsAndOwnControls()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 1);
        QVERIFY(s);
        // Counts authors and not contributions, so several replies or files of one person add one.
        QCOMPARE(f.text(QStringLiteral("forumContributii")), QStringLiteral("Contribuții (3 autori)"));
        // The teacher's own reply and own file get their buttons, the others none.
        QVERIFY(child(s, QStringLiteral("forumEditRaspuns_2")));
        QVERIFY(!child(s, QStringLiteral("forumEditRaspuns_1")));
        QVERIFY(child(s, QStringLiteral("forumStergeFisier_1")));
        QVERIFY(!child(s, QStringLiteral("forumStergeFisier_2")));
        QVERIFY(child(s, QStringLiteral("forumFisiereTemaTitlu")));
        QVERIFY(child(s, QStringLiteral("forumIncarcaTema")));
        QVERIFY(child(s, QStringLiteral("forumReplyBar")));
        QCOMPARE(menuEntries(s), (QStringList{"Anulează fixare", "Blochează", "Editează temă", "Participanți"}));
        // The ⋮ menu's entries are on the accessibility bus, named, as menu
        // items of a menu that the button opens.
        {
            auto *button = s->findChild<QToolButton *>(QStringLiteral("forumModerare"));
            QVERIFY(button);
            QAccessibleInterface *bi = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(bi->text(QAccessible::Name), QStringLiteral("Moderare"));
            // Either role is accepted, since both describe a button that opens a menu.
            QVERIFY(bi->role() == QAccessible::ButtonMenu || bi->role() == QAccessible::ButtonDropDown);
            QMenu *menu = s->moderationMenu();
            // popup returns at once, unlike exec, so the test goes on and has to wait for the menu
            // to be visible before it reads the accessible entries.
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            WAIT_VERIFY(menu->isVisible());
            QAccessibleInterface *mi = QAccessible::queryAccessibleInterface(menu);
            QCOMPARE(mi->role(), QAccessible::PopupMenu);
            QStringList names;
            for (int i = 0; i < mi->childCount(); ++i) {
                QCOMPARE(mi->child(i)->role(), QAccessible::MenuItem);
                names << mi->child(i)->text(QAccessible::Name);
            }
            // Names and order must match the visible texts, which also proves that the loop above
            // went through the entries and not through an empty menu.
            QCOMPARE(names, menuEntries(s));
            // An open popup grabs mouse and keyboard, so it is closed before the test goes on.
            menu->hide();
        }
        // The image tile is fetched with the forum identity.
        QVERIFY(TestWait::until([&] {
            // The picture is asked for separately from the thread, so the request may come after
            // the screen has finished loading.
            for (const fake::Request &r : f.server().requests())
                if (r.path.endsWith(QStringLiteral("forum_fisier.php")))
                    return true;
            return false;
        }));
        // Goes through all file requests, not just the first. The wait above guarantees there is
        // at least one, otherwise this loop would pass with nothing to look at.
        for (const fake::Request &r : f.server().requests())
            if (r.path.endsWith(QStringLiteral("forum_fisier.php")))
                QVERIFY(r.header("Authorization").startsWith("Bearer "));
        // Lets outstanding answers arrive first, so that the picture taken next does not depend on
        // timing.
        QVERIFY(TestWait::settled(f));
        f.shot(QStringLiteral("forum_tema"));
    }

    // Nobody is signed in and the authors in the answer have an empty CNP. Two empty values are
    // equal, so a plain comparison would take everything for the user's own and show the edit and
    // delete buttons.
    void noSessionNoOwnControls()
    {
        GuiFixture f;
        QVERIFY(f.start());
        f.server().on(kForum, QStringLiteral("tema_detaliu"),
                      fake::Reply::json("{\"tema\":{\"id_tema\":5,\"titlu\":\"T\",\"autor_cnp\":\"\"},"
                                        "\"raspunsuri\":[{\"id_raspuns\":8,\"autor_cnp\":\"\",\"autor_nume\":\"\",\"continut\":\"x\"}],"
                                        "\"fisiere_raspunsuri\":[{\"id_fisier\":9,\"autor_cnp\":\"\",\"nume_fisier\":\"a.pdf\",\"mime_type\":\"application/pdf\"}]}"));
        // Built directly and not through the router, because this test has no signed-in user whose
        // home it could be opened from.
        ForumTemaDetailScreen s(f.ctx(), 5, false);
        s.resize(800, 600);
        s.show();
        QVERIFY(loaded(&s));
        QVERIFY(s.detaliu());
        QVERIFY(!s.findChild<QWidget *>(QStringLiteral("forumEditRaspuns_8")));
        QVERIFY(!s.findChild<QWidget *>(QStringLiteral("forumStergeFisier_9")));
        // The reply and the file both have an empty author and are counted as one, which also
        // needs the singular form of the word.
        QCOMPARE(s.findChild<QLabel *>(QStringLiteral("forumContributii"))->text(), QStringLiteral("Contribuții (1 autor)"));
    }

    void postTextThenFile()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 3);
        QVERIFY(s);
        QCOMPARE(f.text(QStringLiteral("forumContributii")), QStringLiteral("Contribuții (0 autori)"));
        // Blanks only, no file: nothing is sent.
        f.type(QStringLiteral("forumRaspuns"), QStringLiteral("   "));
        // Called directly, so the refusal of blank text is tested in the method itself and not
        // only in the state of a button.
        s->_postRaspuns();
        QCOMPARE(f.server().count(QStringLiteral("raspuns_postare")), 0);
        // Exactly the limit: 1.5 × 1024 × 1024 = 1572864 bytes, which must still be accepted. The
        // capital extension and the diacritics in the name test the content type and the file name
        // of the upload.
        const QString png = writeFile(dir, QStringLiteral("Schiță.PNG"), 1572864);
        Dialogs::setNextFile(png);
        s->_pickFile();
        QCOMPARE(s->pickedFile(), std::optional<QString>(png));
        // With a file picked the text becomes optional, and the hint in the field says so.
        QCOMPARE(child<QPlainTextEdit>(s, QStringLiteral("forumRaspuns"))->placeholderText(),
                 QStringLiteral("Scrie un răspuns (opțional)..."));
        f.type(QStringLiteral("forumRaspuns"), QStringLiteral("  Iată schița  "));
        // Ctrl+Enter sends.
        QWidget *field = child(s, QStringLiteral("forumRaspuns"));
        // The key press is sent to the field itself, so the shortcut must work while the user is
        // typing there.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(TestWait::until([&] { return !s->isSending() && f.server().count(QStringLiteral("fisier_upload")) == 1; }));
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Trimis"); }));
        // Both positions start at -1 and are looked up in the server's log, which keeps the order
        // of arrival. The text has to come first because the upload carries the id of the reply it
        // belongs to.
        int post = -1, upload = -1;
        const QList<fake::Request> &all = f.server().requests();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].action() == QStringLiteral("raspuns_postare"))
                post = i;
            if (all[i].action() == QStringLiteral("fisier_upload"))
                upload = i;
        }
        QVERIFY(post >= 0 && post < upload);
        QCOMPARE(all[post].bodyText("continut"), QStringLiteral("Iată schița"));
        const fake::Request &u = all[upload];
        QStringList fields;
        for (const fake::Part &p : u.parts)
            fields << QString::fromLatin1(p.name);
        QCOMPARE(fields, (QStringList{"id_tema", "id_raspuns", "file"}));
        // The id is given by the server when the text is posted, so the test asks only for a
        // positive number and not for a certain one.
        QCOMPARE(u.parts[1].data.toLongLong() > 0, true);
        QCOMPARE(QString::fromUtf8(u.parts[2].fileName), QStringLiteral("Schiță.PNG"));
        QCOMPARE(u.parts[2].contentType, QByteArray("image/png"));
        QCOMPARE(u.header("X-Tip"), QByteArray("cadru"));
        // After a complete send the file is let go, otherwise the next reply would upload it
        // again.
        QVERIFY(!s->pickedFile());
        // Text and file come from the same teacher, so the two contributions add a single author.
        QCOMPARE(f.text(QStringLiteral("forumContributii")), QStringLiteral("Contribuții (1 autor)"));
    }

    void fileOnlyAndSizeLimit()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 3);
        QVERIFY(s);
        // One byte over the limit. The message still reads 1536.0 KB, because 1572865 / 1024 is
        // about 1536.001 and is shown with one decimal.
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("mare.pdf"), 1572865));
        s->_pickFile();
        QVERIFY(!s->pickedFile());
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Fișierul depășește limita de 1,5 MB (1536.0 KB)"));
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("doc.pdf"), 2000));
        s->_pickFile();
        // No text was typed, so sending goes straight to the upload and no reply is created.
        s->_postRaspuns();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("fisier_upload")) == 1 && !s->isSending(); }));
        QCOMPARE(f.server().count(QStringLiteral("raspuns_postare")), 0);
        const fake::Request *u = f.server().last(QStringLiteral("fisier_upload"));
        // Two parts instead of the three of a reply with text: id_raspuns is left out, not sent
        // empty, which moves the file to index 1.
        QCOMPARE(u->parts.size(), 2);
        QCOMPARE(u->parts[1].contentType, QByteArray("application/pdf"));
        // The teacher is the topic's author: the file goes among the topic's files.
        QVERIFY(TestWait::until([&] { return child(s, QStringLiteral("forumFisiereTemaTitlu")) != nullptr; }));
    }

    // The text is accepted but its file is refused. The screen remembers the id of the posted
    // reply, so that a second send attaches the file to it and does not post the text again.
    void retryUploadsOnlyTheFile()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 3);
        QVERIFY(s);
        f.server().onQueue(kForum, QStringLiteral("fisier_upload"),
                           {fake::Reply::json("{\"success\":false,\"error\":\"Spațiu insuficient\"}")});
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("a.jpg"), 100));
        s->_pickFile();
        f.type(QStringLiteral("forumRaspuns"), QStringLiteral("Textul meu"));
        s->_postRaspuns();
        QVERIFY(TestWait::until([&] { return !s->isSending() && f.server().count(QStringLiteral("fisier_upload")) == 1; }));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Spațiu insuficient"));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        // File and reply id both have to survive the failure: the file to be sent again, the id to
        // say where it belongs.
        QVERIFY(s->pickedFile());
        QVERIFY(s->pendingReply());
        // The field is emptied even though the upload failed, because the text itself is already
        // on the server.
        QCOMPARE(s->findChild<QPlainTextEdit *>(QStringLiteral("forumRaspuns"))->toPlainText(), QString());
        // Copied now, because the retry clears the value once it succeeds.
        const qint64 reply = *s->pendingReply();
        f.server().clearScript();
        QVERIFY(loaded(s));
        s->_postRaspuns();
        QVERIFY(TestWait::until([&] { return !s->isSending() && f.server().count(QStringLiteral("fisier_upload")) == 2; }));
        // Still one posting after two uploads, which is the point of the test.
        QCOMPARE(f.server().count(QStringLiteral("raspuns_postare")), 1);
        const fake::Request *u = f.server().last(QStringLiteral("fisier_upload"));
        QCOMPARE(u->parts[1].name, QByteArray("id_raspuns"));
        QCOMPARE(u->parts[1].data.toLongLong(), reply);
        QCOMPARE(u->parts[2].contentType, QByteArray("image/jpeg"));
        // Must be cleared after the success, otherwise the file of the next reply would be
        // attached to this old one.
        QVERIFY(!s->pendingReply());
    }

    // A locked topic offers neither reply nor upload. The menu entry "lock" works as a switch: on
    // a locked topic it sends "unlock", and the controls return without opening the thread again.
    void lockedTopic()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 2);
        QVERIFY(s);
        QVERIFY(!child(s, QStringLiteral("forumReplyBar")));
        QVERIFY(!child(s, QStringLiteral("forumIncarcaTema")));
        QCOMPARE(menuEntries(s), (QStringList{"Fixează tema", "Deblochează", "Editează temă", "Participanți"}));
        menuAction(s, QStringLiteral("lock"))->trigger();
        QVERIFY(f.waitForRequest(QStringLiteral("tema_control")));
        QCOMPARE(f.server().last(QStringLiteral("tema_control"))->bodyText("actiune"), QStringLiteral("unlock"));
        // The request having arrived is not enough: the reply bar comes back only after the screen
        // has taken the answer and redrawn.
        QVERIFY(TestWait::until([&] { return child(s, QStringLiteral("forumReplyBar")) != nullptr; }));
        QVERIFY(child(s, QStringLiteral("forumIncarcaTema")));
    }

    void moderation()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 1);
        QVERIFY(s);
        // Topic 1 starts out pinned, so the same entry "pin" has to send "unpin".
        menuAction(s, QStringLiteral("pin"))->trigger();
        QVERIFY(f.waitForRequest(QStringLiteral("tema_control")));
        const fake::Request *r = f.server().last(QStringLiteral("tema_control"));
        QCOMPARE(r->bodyKeys(), (QStringList{"id_tema", "actiune"}));
        QCOMPARE(r->bodyText("actiune"), QStringLiteral("unpin"));
        // The detail is tested before it is read, since there may be none at that moment, and the
        // wait ends only when the new state is in place and loading is over.
        QVERIFY(TestWait::until([&] { return s->detaliu() && !s->detaliu()->tema.fixat && !s->isLoading(); }));
        QCOMPARE(menuEntries(s).first(), QStringLiteral("Fixează tema"));
        // A refused pin is shown red, not swallowed.
        f.server().on(kForum, QStringLiteral("tema_control"), fake::Reply::json("{\"success\":0,\"message\":\"Refuzat\"}"));
        // The refusal prepared above has the number 0 for success and not false, so the screen
        // must treat both as a failure.
        menuAction(s, QStringLiteral("pin"))->trigger();
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Refuzat"); }));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        // Esc leaves the topic's editor without a word to the server.
        f.server().clearScript();
        Dialogs::setNextConfirm(false);
        menuAction(s, QStringLiteral("edit"))->trigger();
        // Waits for the traffic to die down first; a count read immediately could be 0 just
        // because a request was still on its way.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("tema_editare")), 0);
        // Editing a topic with replies: the server's refusal, red, in the
        // editor, which keeps the title as typed.
        QString refused, kept;
        // The steps are queued before the editor is opened, so they run from the event loop while
        // the dialog is up, even if opening it blocks this function. They store what they see in
        // local variables and the checks come later, since QVERIFY inside the lambda would leave
        // only the lambda.
        QTimer::singleShot(0, s, [&] {
            auto *d = f.waitForDialog(QStringLiteral("forumEditareTema"));
            if (!d)
                return;
            f.type(QStringLiteral("forumEditareTitlu"), QStringLiteral("Titlu nou, scris de mână"));
            f.click(QStringLiteral("dialogSalveaza"));
            // A guarded pointer, because the bar goes away with the dialog. If the editor closed
            // by mistake on the refusal, the wait below ends on the null pointer and refused stays
            // empty, which fails the test.
            QPointer<MessageBar> bar = d->findChild<MessageBar *>();
            if (!TestWait::until([&] { return !bar || !bar->text().isEmpty(); }) || !bar)
                return;
            refused = bar->text();
            kept = f.text(QStringLiteral("forumEditareTitlu"));
            // Closes the editor once both texts are saved; the server keeps refusing, so saving
            // again would not close it.
            f.click(QStringLiteral("dialogAnuleaza"));
        });
        menuAction(s, QStringLiteral("edit"))->trigger();
        // The editor must be gone before the next steps prepare new dialog answers.
        WAIT_VERIFY(!f.find(QStringLiteral("forumEditareTema")));
        QCOMPARE(f.server().last(QStringLiteral("tema_editare"))->bodyText("titlu"), QStringLiteral("Titlu nou, scris de mână"));
        // Looks for one word of the server's message and prints the whole text on failure, so the
        // exact wording may vary.
        QVERIFY2(refused.contains(QStringLiteral("răspunsuri")), qPrintable(refused));
        QCOMPARE(kept, QStringLiteral("Titlu nou, scris de mână"));
        // Editing one's reply to blanks sends nothing; deleting one's file asks first.
        Dialogs::setNextConfirm(false);
        // The prepared answer is No, so the call ends without a request. The same call after a Yes
        // deletes the file.
        s->_stergeFisier(s->detaliu()->fisiereTema.first());
        QCOMPARE(f.server().count(QStringLiteral("fisier_sterge")), 0);
        Dialogs::setNextConfirm(true);
        s->_stergeFisier(s->detaliu()->fisiereTema.first());
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Fișier șters"); }));
        QCOMPARE(f.server().last(QStringLiteral("fisier_sterge"))->bodyText("id_fisier"), QStringLiteral("1"));
    }

    void studentModeHidesModeration()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signIn(UserType::elev, kStudent));
        QVERIFY(waitTop<HomeElevScreen>(f));
        // Even when the server says the user may moderate.
        f.server().setHandler([h = f.server().handler()](const fake::Request &r) -> std::optional<fake::Reply> {
            // The previous handler was captured by value and still produces the answer. Only the
            // thread's detail is changed on the way out, everything else passes through untouched.
            std::optional<fake::Reply> a = h(r);
            if (a && r.action() == QStringLiteral("tema_detaliu"))
                a->body.replace("\"poate_edita_tema\":false", "\"poate_edita_tema\":true");
            return a;
        });
        ForumTemaDetailScreen *s = openThread(f, 1, true);
        QVERIFY(s);
        // Proves that the replacement in the answer took effect. If the text had not matched, the
        // checks for missing controls would pass for the wrong reason.
        QVERIFY(s->detaliu()->poateEditaTema);
        QVERIFY(!child(s, QStringLiteral("forumModerare")));
        QVERIFY(!child(s, QStringLiteral("forumIncarcaTema")));
        // Student mode takes away the moderation controls only; replying stays possible.
        QVERIFY(child(s, QStringLiteral("forumReplyBar")));
        // The student's own reply is editable, nobody else's.
        QVERIFY(child(s, QStringLiteral("forumEditRaspuns_1")));
        QVERIFY(!child(s, QStringLiteral("forumEditRaspuns_2")));
        QCOMPARE(f.server().last(QStringLiteral("tema_detaliu"))->header("X-Tip"), QByteArray("elev"));
        // The student edits his own reply.
        Dialogs::setNextConfirm(true);
        // The student's own reply is the first in the thread, with id 1, as the request checked
        // below confirms.
        s->_editareRaspuns(s->detaliu()->raspunsuri.first());
        QVERIFY(f.waitForRequest(QStringLiteral("raspuns_editare")));
        QCOMPARE(f.server().last(QStringLiteral("raspuns_editare"))->bodyText("id_raspuns"), QStringLiteral("1"));
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Răspuns actualizat"); }));
        f.shot(QStringLiteral("forum_tema_elev"));
    }

    void participants()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 1);
        QVERIFY(s);
        menuAction(s, QStringLiteral("participanti"))->trigger();
        auto *p = waitTop<ParticipantiScreen>(f);
        QVERIFY(loaded(p));
        QCOMPARE(p->title(), QStringLiteral("Participanți (3)"));
        f.shot(QStringLiteral("forum_participanti"));
        // The deactivated one is readmitted.
        p->_toggleActiv(p->participanti()[2]);
        QVERIFY(f.waitForRequest(QStringLiteral("participant_control")));
        const fake::Request *c = f.server().last(QStringLiteral("participant_control"));
        QCOMPARE(c->bodyText("cnp_elev"), QStringLiteral("6091112040042"));
        // The method is a switch: it derives the action from the participant's present state, so
        // an inactive one gets "activeaza".
        QCOMPARE(c->bodyText("actiune"), QStringLiteral("activeaza"));
        // The loading flag is tested first, so the list is not indexed while it is being replaced
        // and may be shorter.
        QVERIFY(TestWait::until([&] { return !p->isLoading() && p->participanti()[2].activ; }));
        // Adding: only class students with a CNP who are not participants.
        Dialogs::setNextConfirm(true);
        // The prepared Yes accepts the dialog with the student it offers first; the request below
        // shows which one that was.
        p->_adaugaParticipant();
        QVERIFY(f.waitForRequest(QStringLiteral("participant_adauga")));
        const fake::Request *a = f.server().last(QStringLiteral("participant_adauga"));
        QCOMPARE(a->bodyText("cnp_elev"), QStringLiteral("5080606040027"));
        QCOMPARE(a->bodyText("nume_elev"), QStringLiteral("Dumitru Vlad"));
        QVERIFY(TestWait::until([&] { return p->messageBar()->text() == QStringLiteral("Participant adăugat"); }));
        // The number in the title follows the list, from 3 to 4 after the first addition.
        QCOMPARE(p->title(), QStringLiteral("Participanți (4)"));
        Dialogs::setNextConfirm(true);
        p->_adaugaParticipant();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("participant_adauga")) == 2; }));
        // For this second student the name reads back empty. A null and an empty QString compare
        // equal, so the check does not depend on which of the two comes back.
        QCOMPARE(f.server().last(QStringLiteral("participant_adauga"))->bodyText("nume_elev"), QString());
        QVERIFY(TestWait::until([&] { return !p->isLoading() && p->participanti().size() == 5; }));
        // Everyone with a CNP is in now: the student without one is never offered.
        p->_adaugaParticipant();
        QVERIFY(TestWait::until([&] {
            return p->messageBar()->text() == QStringLiteral("Toți elevii clasei sunt deja adăugați");
        }));
        // Still two: with nobody left to add, the message takes the place of the dialog and
        // nothing is sent. That is also why no answer was prepared for this third call.
        QCOMPARE(f.server().count(QStringLiteral("participant_adauga")), 2);
    }

    void viewer()
    {
        GuiFixture f;
        QVERIFY(::teacherList(f));
        ForumTemaDetailScreen *s = openThread(f, 1);
        QVERIFY(s);
        // A copy and not a reference, since the same file is opened a second time at the end of
        // the test, after the viewer has been closed.
        const ForumFisier img = s->detaliu()->fisiereRaspunsuri.first();
        QVERIFY(img.esteImagine());
        s->_deschideFisier(img);
        auto *v = waitTop<ImageViewerScreen>(f);
        QVERIFY(loaded(v));
        ImageCanvas *c = v->canvas();
        QVERIFY(c->hasImage());
        // The identity stands for the picture fitted to the window; zoom is measured from there.
        QVERIFY(c->transform().isIdentity());
        f.shot(QStringLiteral("forum_viewer"));
        c->doubleTapAt(QPointF(100, 200));
        QCOMPARE(c->animation()->duration(), 250);
        // The transform changes step by step during the animation, so it is compared only once the
        // animation has stopped.
        QVERIFY(TestWait::until([&] { return c->animation()->state() == QAbstractAnimation::Stopped; }));
        // Zooms to 2.5 around the tapped point, which must stay where it is: 100 − 2.5 × 100 =
        // −150 across and 200 − 2.5 × 200 = −300 down.
        QCOMPARE(c->transform(), QTransform(2.5, 0, 0, 2.5, -150, -300));
        // A second double tap returns to the fitted picture wherever it lands, so the point
        // differs from the first on purpose.
        c->doubleTapAt(QPointF(10, 10));
        QVERIFY(TestWait::until([&] { return c->animation()->state() == QAbstractAnimation::Stopped; }));
        QVERIFY(c->transform().isIdentity());
        // Never below the fitted scale.
        c->setTransform(QTransform::fromScale(0.3, 0.3));
        // The scale of 0.3 is not kept: a transform below the fitted size goes back to the
        // identity.
        QVERIFY(c->transform().isIdentity());
        // A picture that does not decode shows broken.
        f.router().pop();
        f.server().on(QStringLiteral("/cataloage/api/forum_fisier.php"), QString(),
                      fake::Reply::bytes(QByteArray("\x89PNG").append(QByteArray(200, 'z')), "image/png"));
        // The answer prepared above begins like a PNG and is declared as one, so the fault shows
        // only when the picture is decoded. The screen must still finish loading.
        s->_deschideFisier(img);
        auto *broken = waitTop<ImageViewerScreen>(f);
        QVERIFY(loaded(broken));
        QVERIFY(broken->canvas()->isBroken());
    }

    // Keyboard only: Enter opens a topic, Ctrl+Enter is the reply's send,
    // Esc goes back; the form's fields follow in Tab order.
    void keyboardPass()
    {
        // The steps below use keys for what they test; clicks and direct router calls only bring
        // the next screen up.
        GuiFixture f;
        ForumScreen *list = ::teacherList(f);
        QVERIFY(list);
        auto *view = list->findChild<QAbstractItemView *>(QStringLiteral("forumTeme"));
        view->setFocus();
        // Row 1 is the second topic. The teacher's list is in the order 1, 3, 4, 2, so Enter must
        // open topic 3.
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Return);
        auto *s = waitTop<ForumTemaDetailScreen>(f);
        QVERIFY(loaded(s));
        QCOMPARE(s->idTema(), 3);
        // Sent to the screen itself, which has to close and give back the same list object.
        QTest::keyClick(s, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return top<ForumScreen>(f) == list; }));
        f.click(QStringLiteral("forumTemaNoua"));
        auto *form = waitTop<ForumCreareTemaScreen>(f);
        QVERIFY(loaded(form));
        QStringList order;
        // The walk starts at the class box, so the expected names begin with the field after it.
        QWidget *w = form->findChild<QWidget *>(QStringLiteral("forumClasa"));
        for (int i = 0; i < 4 && w; ++i) {
            w = w->nextInFocusChain();
            // The focus chain also links widgets that cannot take the focus, such as labels, and
            // Tab skips them, so the walk has to skip them too.
            while (w && w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
            order << (w ? w->objectName() : QString());
        }
        QCOMPARE(order, (QStringList{"forumCategorie", "forumTitlu", "forumContinut", "forumDeschideTema"}));
        // A small window for the last picture, to show the thread's layout at 800 by 600.
        f.window().resize(800, 600);
        f.router().pop();
        // Opens the thread by its full location, with the screen in the query, and not through
        // pushScreen as the other tests do, so both ways are covered. The student flag is left out
        // here.
        f.push(QStringLiteral("/cadre?ecran=forum_tema"),
               QVariantMap{{QStringLiteral("idTema"), QVariant::fromValue<qint64>(1)}});
        QVERIFY(loaded(waitTop<ForumTemaDetailScreen>(f)));
        f.shot(QStringLiteral("forum_tema_800"));
    }

    // Closes a thread while its answer is still on the way. The late answer must not touch the
    // deleted screen, bring up a dialog or disturb the list that is now in front.
    void answersAfterClosing()
    {
        GuiFixture f;
        ForumScreen *list = ::teacherList(f);
        QVERIFY(list);
        auto held = std::make_unique<QObject>(); // the thread, sent once its screen closed
        f.server().on(kForum, QStringLiteral("tema_detaliu"),
                      fake::Reply::json("{\"tema\":{\"id_tema\":1,\"titlu\":\"Tarziu\"}}").until(held.get()));
        QVariantMap extra{{QStringLiteral("idTema"), QVariant::fromValue<qint64>(1)}};
        f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("forum_tema"), extra);
        // Waits only for the screen to appear and not for it to load, since its answer is held
        // back. The guarded pointer turns null when the screen is deleted.
        QPointer<ForumTemaDetailScreen> s = waitTop<ForumTemaDetailScreen>(f);
        QVERIFY(s);
        f.router().pop();
        // The answer may be released only after the screen is really gone; with the screen still
        // alive, this would be an ordinary load.
        QVERIFY(TestWait::until([&] { return s.isNull(); }));
        held.reset();
        // Makes sure the late answer has been received before the checks, otherwise they would
        // pass too early.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(top<ForumScreen>(f), list);
        QVERIFY(!f.find(QStringLiteral("textDialogBody")));
        // Back from the thread, the list reloaded.
        QVERIFY(loaded(list));
    }
};

// The slots run in the order they are declared, but as each test starts its own application and
// server, a single one can also be run by name.
QTEST_MAIN(TestForum)
#include "test_forum.moc"
