// The forum's screen-free rules: topic order, date text, the grouping of a
// thread by author, the attachment limit, the students that may still join,
// and the image viewer's double tap and limits.
#include "modules/forum/forum_thread.h"
#include "test_env.h"

#include <QTest>
#include <QTimeZone>

namespace {
// Fills just the id, the pin flag and the creation text. The text is kept as the server would send
// it, so an empty string stands for a topic without a date.
ForumTema tema(qint64 id, bool fixat, const char *creat)
{
    ForumTema t;
    t.id = id;
    t.fixat = fixat;
    t.creatLa = QString::fromLatin1(creat);
    return t;
}
// The name is decoded as UTF-8 so that it can carry diacritics, while the CNP and the kind are
// plain Latin-1. The kind defaults to "elev"; a "cadru" has to be asked for.
ForumRaspuns raspuns(qint64 id, const char *cnp, const char *nume, const char *tip = "elev")
{
    ForumRaspuns r;
    r.id = id;
    r.autorCnp = QString::fromLatin1(cnp);
    r.autorNume = QString::fromUtf8(nume);
    r.autorTip = QString::fromLatin1(tip);
    return r;
}
ForumFisier fisier(qint64 id, const char *cnp, const char *tip = "elev")
{
    ForumFisier f;
    f.id = id;
    f.autorCnp = QString::fromLatin1(cnp);
    f.autorTip = QString::fromLatin1(tip);
    return f;
}
QList<qint64> ids(const QList<ForumTema> &t)
{
    QList<qint64> out;
    for (const ForumTema &x : t)
        out << x.id;
    return out;
}
QStringList names(const Forum::Grupare &g)
{
    QStringList out;
    for (const Forum::GrupAutor &a : g.grupuri)
        out << a.nume;
    return out;
}
} // namespace

class TestForumThread : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void sorting()
    {
        QList<ForumTema> t{tema(1, false, "2024-01-02 10:00:00"),
                           tema(2, true, "2023-05-01 08:00:00"),
                           tema(3, false, "2024-03-01 09:00:00"),
                           tema(4, true, "2024-02-01 08:00:00"),
                           tema(5, false, ""),
                           tema(6, false, "2024-03-01 09:00:00")};
        Forum::sortTeme(t);
        // Pinned topics come first, newest first: 4 (February 2024) before 2 (May 2023). The
        // others follow by the same rule. 3 and 6 share one time and stay in input order, and 5,
        // without a date, goes last.
        QCOMPARE(ids(t), (QList<qint64>{4, 2, 3, 6, 1, 5}));
    }

    void dateText_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("blank separator") << "2024-01-15 09:05:00"
                                         << "15.01.2024 09:05";
        // Seconds are cut, not rounded: 09:05:59 still shows 09:05.
        QTest::newRow("T separator") << "2024-01-15T09:05:59"
                                     << "15.01.2024 09:05";
        QTest::newRow("bare date") << "2024-12-03"
                                   << "03.12.2024 00:00";
        QTest::newRow("no seconds") << "2024-01-15 21:30"
                                    << "15.01.2024 21:30";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("malformed") << "ieri la 5"
                                   << "ieri la 5";
        // This text has the right shape but names no real day. It must come back unchanged, like
        // any text that does not parse, and not roll over to 1 March.
        QTest::newRow("day out of range") << "2024-02-30 10:00:00"
                                          << "2024-02-30 10:00:00";
    }
    void dateText()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Forum::formatData(in), out);
    }

    void offsetShownInLocalTime()
    {
        // The expected text goes through toLocalTime, so the test holds in whatever zone the
        // machine runs. Both inputs name this one instant: 09:30 at +03:00 is 06:30 UTC.
        const QDateTime moment(QDate(2024, 7, 1), QTime(6, 30), QTimeZone::utc());
        const QString expected = moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        QCOMPARE(Forum::formatData(QStringLiteral("2024-07-01T06:30:00Z")), expected);
        QCOMPARE(Forum::formatData(QStringLiteral("2024-07-01 09:30:00+03:00")), expected);
    }

    void grouping()
    {
        ForumTema t;
        // T1 is the topic's author, which decides where file 10 goes. S2 appears in all three
        // lists, S3 only replies, S9 has only a topic file and S4 only a reply file, so five
        // groups must come out.
        t.autorCnp = QStringLiteral("T1");
        const QList<ForumRaspuns> r{raspuns(1, "S2", "zamfir Ion"), raspuns(2, "T1", "Georgescu Mihai", "cadru"),
                                    raspuns(3, "S3", ""), raspuns(4, "S2", "Zamfir Ion (nou)")};
        const QList<ForumFisier> ft{fisier(10, "T1", "cadru"), fisier(11, "S9"), fisier(12, "S2")};
        const QList<ForumFisier> fr{fisier(20, "T1", "cadru"), fisier(21, "S4"), fisier(22, "S2")};
        const Forum::Grupare g = Forum::grupeaza(t, r, ft, fr);
        // The topic author's topic files stay on the topic card; his reply files go to his group.
        QCOMPARE(g.fisiereTema.size(), 1);
        // Files 11 and 12 are attached to the topic too, but by other people, so they move to the
        // groups of S9 and S2.
        QCOMPARE(g.fisiereTema[0].id, 10);
        // Names: first item's name; empty -> "Autor " + CNP; lower-case order.
        QCOMPARE(names(g), (QStringList{"Autor S3", "Autor S4", "Autor S9", "Georgescu Mihai", "zamfir Ion"}));
        // S2 is last because the order ignores case. Comparing raw characters would also put
        // "zamfir" last, so the order of equal names is checked in the next test.
        const Forum::GrupAutor &s2 = g.grupuri[4];
        QCOMPARE(s2.raspunsuri.size(), 2);
        // Reply files, then foreign topic files, each in the server's order.
        QCOMPARE(s2.fisiere.size(), 2);
        QCOMPARE(s2.fisiere[0].id, 22);
        QCOMPARE(s2.fisiere[1].id, 12);
        QCOMPARE(g.grupuri[3].tip, QStringLiteral("cadru"));
        // The one file is 20, from the replies. File 10 is not repeated here, since it already
        // stands on the topic card.
        QCOMPARE(g.grupuri[3].fisiere.size(), 1);
        // A file of someone who never replied takes the file's kind.
        QCOMPARE(g.grupuri[1].tip, QStringLiteral("elev"));
    }

    void caseInsensitiveOrderIsStable()
    {
        ForumTema t;
        const QList<ForumRaspuns> r{raspuns(1, "A", "ana"), raspuns(2, "B", "Bogdan"), raspuns(3, "C", "ANA")};
        const Forum::Grupare g = Forum::grupeaza(t, r, {}, {});
        // "ana" and "ANA" are equal once lower-cased, so the order of first appearance decides. A
        // case-sensitive sort would give ANA, Bogdan, ana.
        QCOMPARE(names(g), (QStringList{"ana", "ANA", "Bogdan"}));
    }

    void heading_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "Contribuții (0 autori)";
        QTest::newRow("one") << 1 << "Contribuții (1 autor)";
        QTest::newRow("two") << 2 << "Contribuții (2 autori)";
    }
    void heading()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(Forum::titluContributii(n), text);
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal");
        // The limit itself is accepted: 1.5 × 1024 × 1024 = 1572864 bytes. One byte more is
        // refused, although the message still reads 1536.0 KB because one decimal hides the extra
        // byte.
        QTest::newRow("limit") << qint64(1572864) << "";
        QTest::newRow("one more") << qint64(1572865) << "Fișierul depășește limita de 1,5 MB (1536.0 KB)";
        QTest::newRow("2 MB") << qint64(2097152) << "Fișierul depășește limita de 1,5 MB (2048.0 KB)";
        QTest::newRow("empty file") << qint64(0) << "";
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        // An accepted size gives no refusal at all, which reads as empty text here and matches the
        // rows with "".
        QCOMPARE(Forum::refuzMarime(size).value_or(QString()), refusal);
    }

    void studentsToAdd()
    {
        const auto v = jr::parse("[{\"cnp\":\"1\",\"nume\":\"Ana\"},{\"cnp\":\"2\",\"nume\":\"Dan\"},"
                                 "{\"cnp\":\"\",\"nume\":\"Fara CNP\"},{\"nume\":\"Nici unul\"},{\"cnp\":3},"
                                 "{\"cnp\":\"4\"},\"x\"]");
        // get_array below needs a parsed array, so the test stops here if the text did not give
        // one.
        QVERIFY(v && v->is_array());
        ForumParticipant off;
        off.elevCnp = QStringLiteral("2");
        off.activ = false;
        ForumParticipant on;
        on.elevCnp = QStringLiteral("1");
        on.activ = true;
        const QList<Forum::ElevClasa> left = Forum::eleviDeAdaugat(v->get_array(), {on, off});
        // Students 1 and 2 are left out because they are already participants, the inactive one as
        // well as the active one. That leaves 3, whose CNP arrives as a JSON number and becomes
        // text, and 4, who has no name.
        QCOMPARE(left.size(), 2);
        QCOMPARE(left[0].cnp, QStringLiteral("3"));
        QCOMPARE(left[1].cnp, QStringLiteral("4"));
        QCOMPARE(left[1].nume, QString());
        // Without participants four of the seven entries remain. The empty CNP, the missing CNP
        // and the entry that is no object are dropped whoever takes part.
        QVERIFY(Forum::eleviDeAdaugat(v->get_array(), {}).size() == 4);
    }

    void doubleTap()
    {
        const QTransform zoom = Forum::doubleTapTarget(QTransform(), QPointF(100, 200));
        // Scaling by 2.5 around the tapped point needs a shift of p × (1 − 2.5): 100 gives −150
        // and 200 gives −300. The point under the finger therefore stays where it is.
        QCOMPARE(zoom, QTransform(2.5, 0, 0, 2.5, -150, -300));
        QCOMPARE(zoom.map(QPointF(100, 200)), QPointF(100, 200));
        QVERIFY(Forum::doubleTapTarget(zoom, QPointF(5, 5)).isIdentity());
        // Moved even slightly: back to the fitted view.
        QVERIFY(Forum::doubleTapTarget(QTransform::fromTranslate(0.5, 0), QPointF(5, 5)).isIdentity());
    }

    void limits()
    {
        const QSizeF view(800, 600);
        // A scale below 1 returns to the fitted view, and one above 5 is held at 5.
        QVERIFY(Forum::clampTransform(QTransform::fromScale(0.5, 0.5), view).isIdentity());
        QCOMPARE(Forum::clampTransform(QTransform(9, 0, 0, 9, -100, -100), view).m11(), 5.0);
        // A zoomed picture cannot be dragged off the view.
        const QTransform t = Forum::clampTransform(QTransform(2, 0, 0, 2, 300, -2000), view);
        // At scale 2 the 800 × 600 view is covered by a 1600 × 1200 picture, so dx may run from
        // −800 to 0 and dy from −600 to 0. The requested 300 becomes 0 and −2000 becomes −600.
        QCOMPARE(t.dx(), 0.0);
        QCOMPARE(t.dy(), -600.0);
    }

    void easing()
    {
        const QTransform a, b(2.5, 0, 0, 2.5, -150, -300);
        // Both ends must be hit exactly, so that an animation neither starts with a jump nor stops
        // short of its target.
        QCOMPARE(Forum::interpolate(a, b, 0), a);
        QCOMPARE(Forum::interpolate(a, b, 1), b);
        // Ease-out cubic: 87.5 % of the way at half time.
        QCOMPARE(Forum::interpolate(a, b, 0.5).m11(), 1.0 + 1.5 * 0.875);
    }
};

QTEST_GUILESS_MAIN(TestForumThread)
#include "test_forum_thread.moc"
