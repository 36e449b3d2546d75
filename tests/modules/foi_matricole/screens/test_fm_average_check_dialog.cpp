// The average-difference warning: its texts and lines, the answers by mouse
// and keyboard, and the pre-answered road through the dialog service.
// VELATRO_SCREENSHOT_DIR names a folder for a 1280×800 picture of it.
#include "modules/foi_matricole/screens/fm_average_check_dialog.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// The pair covers the number and status formats: VII has two decimals and a status, while XIII has
// 8, 9.1 and a null status, which must come out as 8,00, 9,10 and empty parentheses.
QList<DiferentaMedie> twoDifferences()
{
    return {{QStringLiteral("VII"), 9.43, 9.45, QStringLiteral("PROMOVAT 9.45")}, {QStringLiteral("XIII"), 8, 9.1, QString()}};
}

// Labels come in the order findChildren yields them, and texts() picks them by index, so a new
// label with text shifts the positions it checks. Labels without text, such as one holding a
// pixmap, are left out.
QStringList labelTexts(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            out << l->text();
    }
    return out;
}

} // namespace

class TestFmAverageCheckDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { Dialogs::clearAnswers(); }

    void texts()
    {
        // With no parent given, the unique_ptr is the dialog's only owner and deletes it at the
        // end of the test.
        std::unique_ptr<QDialog> d(FmVerificareMedii::dialogDiferente(nullptr, twoDifferences()));
        QCOMPARE(d->windowTitle(), QStringLiteral("Diferențe de calcul medii"));
        const QStringList t = labelTexts(d.get());
        QCOMPARE(t.value(0), QStringLiteral("Diferențe de calcul medii"));
        QCOMPARE(t.value(1), QStringLiteral("Mediile calculate din VELATRO diferă de mediile salvate în arhiva catalogului "
                                            "online (cele care apar în statusul „PROMOVAT X.YZ\"):"));
        QCOMPARE(t.value(2), QStringLiteral("• Clasa VII: calculat = 9,43, arhivă = 9,45 (PROMOVAT 9.45)"));
        QCOMPARE(t.value(3), QStringLiteral("• Clasa XIII: calculat = 8,00, arhivă = 9,10 ()"));
        QVERIFY(t.value(4).startsWith(QStringLiteral("Diferențele apar de obicei când mediile pe discipline sunt rotunjite")));
        QVERIFY(t.value(4).endsWith(QStringLiteral("PDF-ul va folosi calculul curent VELATRO.")));
        // value() above gives an empty string for an index out of range, so a short list fails a
        // comparison instead of crashing; this size check catches extra labels.
        QCOMPARE(t.size(), 5);
        auto *go = d->findChild<QPushButton *>(QStringLiteral("fmDiferenteGenereaza"));
        auto *stop = d->findChild<QPushButton *>(QStringLiteral("fmDiferenteRenunta"));
        QVERIFY(go && stop);
        QCOMPARE(go->text(), QStringLiteral("Am luat la cunoștință — generează PDF"));
        QCOMPARE(stop->text(), QStringLiteral("Renunță"));
        QVERIFY(go->isDefault());
        QVERIFY(!go->icon().isNull());
    }

    void answers_data()
    {
        // One text column serves both kinds of input: answers() looks for "Return" and "Escape"
        // first and takes anything else as a button's object name.
        QTest::addColumn<QString>("action"); // a button's object name, or a key
        QTest::addColumn<int>("result");
        QTest::newRow("generate") << "fmDiferenteGenereaza" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "fmDiferenteRenunta" << int(QDialog::Rejected);
        QTest::newRow("Enter confirms") << "Return" << int(QDialog::Accepted);
        QTest::newRow("Esc cancels") << "Escape" << int(QDialog::Rejected);
    }
    void answers()
    {
        QFETCH(QString, action);
        QFETCH(int, result);
        std::unique_ptr<QDialog> d(FmVerificareMedii::dialogDiferente(nullptr, twoDifferences()));
        // QDialog's result starts at 0, which equals Rejected, so without the -1 the two
        // cancelling rows could not tell a real rejection from a dialog that never answered.
        d->setResult(-1);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Keys go to the dialog itself, not to a button: QDialog turns Return into a click on its
        // default button and Escape into reject().
        if (action == QLatin1String("Return"))
            QTest::keyClick(d.get(), Qt::Key_Return);
        else if (action == QLatin1String("Escape"))
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(d->findChild<QPushButton *>(action), Qt::LeftButton);
        QCOMPARE(d->result(), result);
        QVERIFY(d->isHidden());
    }

    void throughTheDialogService_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("acknowledged") << true;
        QTest::newRow("cancelled") << false;
    }
    void throughTheDialogService()
    {
        QFETCH(bool, answer);
        // The answer is set before the call, so the awaited question finds it waiting and no
        // window needs a click.
        Dialogs::setNextConfirm(answer);
        QCOMPARE(await(FmVerificareMedii::avertizeazaDiferenteMedii(nullptr, twoDifferences())), answer);
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Diferențe de calcul medii"));
    }

    void nothingToReportAsksNothing()
    {
        // The scripted answer is false on purpose: a question would use it up and return false, so
        // the true result below can only come from the path that asks nothing.
        Dialogs::setNextConfirm(false);
        QVERIFY(await(FmVerificareMedii::avertizeazaDiferenteMedii(nullptr, {})));
        QVERIFY(Dialogs::lastNotice().isEmpty());
        // The scripted answer is still there for the next question.
        QCOMPARE(Dialogs::confirm(nullptr, QStringLiteral("t"), QStringLiteral("x")), false);
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("VELATRO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VELATRO_SCREENSHOT_DIR not set");
        AppTheme::light(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QWidget backdrop;
        backdrop.resize(1280, 800);
        backdrop.setStyleSheet(QStringLiteral("background: #F0F2F5;"));
        backdrop.show();
        // The backdrop is the parent and is declared before the pointer, so the dialog is
        // destroyed first and detaches itself; in the reverse order both would delete it.
        std::unique_ptr<QDialog> d(FmVerificareMedii::dialogDiferente(&backdrop, twoDifferences()));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // grab() draws the backdrop and its child widgets but not the dialog, which is a window of
        // its own. It is therefore grabbed separately and painted over a black layer of 90/255,
        // about 35 %.
        QImage shot = backdrop.grab().toImage();
        QPainter p(&shot);
        p.fillRect(shot.rect(), QColor(0, 0, 0, 90));
        const QPixmap dlg = d->grab();
        // Half the leftover space goes on each side: a dialog 480 wide on a picture 1280 wide
        // starts at x = 400.
        p.drawPixmap((shot.width() - dlg.width()) / 2, (shot.height() - dlg.height()) / 2, dlg);
        p.end();
        QVERIFY(shot.save(dir + QStringLiteral("/fm_average_check_dialog.png")));
    }
};

QTEST_MAIN(TestFmAverageCheckDialog)
#include "test_fm_average_check_dialog.moc"
