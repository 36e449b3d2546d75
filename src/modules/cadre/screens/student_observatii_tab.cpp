// The grade book's observations tab: the quick observations (a click sends
// one, a long press adds a message), the free text, and the list of the
// observations sent, each deletable.
#include "modules/cadre/screens/student_detail_screen.h"

#include "modules/cadre/screens/catalog_dialogs.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Declared here by hand rather than through a header, so the parameter types must stay equal to
// those of the definition or linking fails.
QLabel *studentEmptyText(const QString &text, const QString &name);

// Sets m_observatiiList, m_observatiiLayout and m_observatieText, which the methods below use
// without a null check. It therefore has to run before any observation is loaded or sent.
QWidget *StudentDetailScreen::_buildObservatiiTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("observatiiPage"));
    auto *pl = Layouts::vbox(page, {0, 0, 0, 8}, 8);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("observatiiScroll"));
    AppTheme::setRole(scroll, "screenBackground");
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 8, 8, 8}, 10);
    cl->addWidget(plainLabel(QStringLiteral("Observații rapide:"), QStringLiteral("font-size: 13pt; font-weight: bold;")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8);
    const QList<Cadre::QuickObservation> &quick = Cadre::observatiiRapide();
    // The lambdas keep the index, not the entry, and the send methods look it up again in the same
    // list. Chip i and entry i must stay in step.
    for (int i = 0; i < quick.size(); ++i) {
        const Cadre::QuickObservation &q = quick[i];
        auto *chip = new QToolButton;
        chip->setObjectName(QStringLiteral("chip_%1").arg(i));
        chip->setText(q.emoji + u' ' + q.text);
        chip->setCursor(Qt::PointingHandCursor);
        // Only "negativ" gets the red style; every other type is shown in green.
        const bool neg = q.tip == QLatin1String("negativ");
        chip->setStyleSheet(neg ? AppTheme::css(QStringLiteral("QToolButton { background: {errorTint}; border: 1px solid {errorLight}; color: {darkRed}; "
                                                               "border-radius: 16px; padding: 6px 12px; font-size: 11pt; }"
                                                               "QToolButton:pressed { background: {errorTintStrong}; }"))
                                : AppTheme::css(QStringLiteral("QToolButton { background: {successTint}; border: 1px solid {successLight}; color: {successDark}; "
                                                               "border-radius: 16px; padding: 6px 12px; font-size: 11pt; }"
                                                               "QToolButton:pressed { background: {successTintStrong}; }")));
        chip->setProperty("tip", q.tip);
        chip->setFont(emojiFont(chip->font()));
        // A long press (or the context menu) adds a message; a click sends at once.
        auto *hold = new QTimer(chip);
        // One shot per press, after 600 ms. The chip is the timer's parent, so both go together.
        hold->setSingleShot(true);
        hold->setInterval(600);
        connect(chip, &QToolButton::pressed, chip, [chip, hold] {
            // Cleared at each press, so that a flag left from an earlier hold cannot swallow the
            // next click. A 200 ms press stops the timer and sends at once; a press held past 600
            // ms opens the message dialog instead.
            chip->setProperty("longFired", false);
            hold->start();
        });
        // Qt emits released before clicked, so the timer is already stopped when the click is
        // handled.
        connect(chip, &QToolButton::released, hold, &QTimer::stop);
        connect(hold, &QTimer::timeout, this, [this, chip, i] {
            // Set before the dialog opens, so a click that still arrives for this press does not
            // send the observation a second time. The chip is raised by hand because the dialog
            // may take the mouse release.
            chip->setProperty("longFired", true);
            chip->setDown(false);
            _sendObservatieCuMesaj(i);
        });
        connect(chip, &QToolButton::clicked, this, [this, chip, i] {
            if (!chip->property("longFired").toBool())
                _sendObservatie(i);
            chip->setProperty("longFired", false);
        });
        // Without this policy the customContextMenuRequested signal below would not be emitted.
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chip, &QToolButton::customContextMenuRequested, this, [this, i] { _sendObservatieCuMesaj(i); });
        flow->addWidget(chip);
    }
    cl->addWidget(chips);
    cl->addWidget(plainLabel(QStringLiteral("Click = trimite instant | Click lung = adaugă mesaj"),
                             AppTheme::css(QStringLiteral("font-size: 9.5pt; color: {textSecondary};"))));
    auto *div = Layouts::divider();
    cl->addWidget(div);
    m_observatiiList = new QWidget;
    m_observatiiList->setObjectName(QStringLiteral("observatiiList"));
    m_observatiiLayout = Layouts::vbox(m_observatiiList, {0, 0, 0, 0}, 6);
    cl->addWidget(m_observatiiList);
    // Takes the spare height, so a short list stays at the top instead of being spread out.
    cl->addStretch();
    scroll->setWidget(content);
    pl->addWidget(scroll, 1);

    // The free-text field stays at the bottom, outside the scrolling part.
    auto *sendRow = Layouts::hbox(nullptr, 8);
    m_observatieText = new QLineEdit;
    m_observatieText->setObjectName(QStringLiteral("observatieText"));
    m_observatieText->setPlaceholderText(QStringLiteral("Scrie o observație text..."));
    m_observatieText->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 20px; padding: 8px 16px; }"));
    auto *send = new QToolButton;
    send->setObjectName(QStringLiteral("observatieSend"));
    send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 22));
    send->setIconSize(QSize(22, 22));
    send->setToolTip(QStringLiteral("Trimite"));
    send->setFixedSize(44, 44);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton { background: {primary}; border: none; border-radius: 22px; }"
                                                     "QToolButton:hover { background: {primaryHover}; }")));
    sendRow->addWidget(m_observatieText, 1);
    sendRow->addWidget(send);
    pl->addLayout(sendRow);
    connect(m_observatieText, &QLineEdit::returnPressed, this, &StudentDetailScreen::_sendObservatieText);
    connect(send, &QToolButton::clicked, this, &StudentDetailScreen::_sendObservatieText);
    // Runs last because it needs the layout made above; until the first load it shows the empty
    // text.
    rebuildObservatii();
    return page;
}

// Throws all cards away and builds them again from _observatii. Call it after every change of that
// list, since the cards refer to it by index.
void StudentDetailScreen::rebuildObservatii()
{
    // takeAt hands over the layout item but not its widget, so both are disposed of. deleteLater
    // keeps a card alive until control is back in the event loop, in case a signal of that card
    // led here.
    while (QLayoutItem *item = m_observatiiLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (_observatii.isEmpty()) {
        auto *none = studentEmptyText(QStringLiteral("Nicio observație trimisă"), QStringLiteral("noObservatii"));
        none->setContentsMargins(0, 24, 0, 24);
        m_observatiiLayout->addWidget(none);
        return;
    }
    for (int i = 0; i < _observatii.size(); ++i) {
        const Observatie &o = _observatii[i];
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("observatieCard"));
        AppTheme::setRole(card, "card");
        auto *row = Layouts::hbox(card, {12, 8, 8, 8});
        auto *texts = Layouts::vbox(nullptr, 2);
        auto *title = plainLabel(o.titlu, AppTheme::css(QStringLiteral("font-size: 11.5pt; font-weight: bold; color: {text};")),
                                 QStringLiteral("observatieTitle"));
        title->setWordWrap(true);
        title->setFont(emojiFont(title->font()));
        texts->addWidget(title);
        // An observation without content gets no label, so the card has no blank line.
        if (!o.continut.isEmpty()) {
            auto *content = plainLabel(o.continut, AppTheme::css(QStringLiteral("font-size: 11pt; color: {textBody};")),
                                       QStringLiteral("observatieContent"));
            content->setWordWrap(true);
            texts->addWidget(content);
        }
        texts->addWidget(plainLabel(o.creatLa, AppTheme::css(QStringLiteral("font-size: 9.5pt; color: {textHint};")),
                                    QStringLiteral("observatieTime")));
        row->addLayout(texts, 1);
        auto *bin = new QToolButton;
        bin->setObjectName(QStringLiteral("observatieDelete"));
        bin->setIcon(Icons::icon(QStringLiteral("bin"), AppTheme::error, 20));
        bin->setToolTip(QStringLiteral("Șterge"));
        bin->setAutoRaise(true);
        bin->setCursor(Qt::PointingHandCursor);
        row->addWidget(bin, 0, Qt::AlignTop);
        // The index is valid because the list and its cards are replaced together, with no
        // suspension in between.
        connect(bin, &QToolButton::clicked, this, [this, i] { _confirmDeleteObservatie(i); });
        m_observatiiLayout->addWidget(card);
    }
}

QCoro::Task<void> StudentDetailScreen::loadObservatiiTask()
{
    // Copied so that the request's lambda does not reach into the screen.
    const QString cnp = student.cnp;
    auto request = LatestRequest::guard(this, &m_observatiiLoads, Cadre::api(m_ctx),
                                        [cnp](const CadreApiService &s) { return s.getObservatii(cnp); });
    auto r = co_await std::move(request);
    // Two separate conditions: no result at all, or a result that reports a failure. Both leave
    // before _observatii is touched.
    if (!r || !r->ok())
        co_return; // silent: the list keeps what it held
    // List first, then cards, then tabs: the later steps must find the new list in place.
    _observatii = std::move(*r->value);
    rebuildObservatii();
    refreshTabs();
}

// --- observations ---

QCoro::Task<void> StudentDetailScreen::addObservatie(QString categorie, ObservatieExtra extra, QString success,
                                                     int timeoutMs, bool clearField, QPointer<QDialog> dialog)
{
    // The coroutine suspends below, so the arguments are taken by value and the lambda gets copies
    // of the class and the student instead of reading the screen's members.
    const ClassRoom c = classRoom;
    const Student st = student;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx), [=](const CadreApiService &api) {
        // anull and idUnitSc are optional and go out as 0 when they are missing.
        return api.addObservatie(c.anull.value_or(0), categorie, st.cnp, st.displayName(), c.idClase, c.idUnitSc.value_or(0), extra);
    });
    const auto r = co_await std::move(request);
    // The failure alone; the field, or the message dialog, keeps its text.
    if (!r || !DialogSave::answer(dialog, r->noSession ? nullptr : m_bar, *r))
        co_return;
    // Reached only after a success, and only for text that came from the field. A quick
    // observation passes false, so a half-typed text survives it.
    if (clearField)
        m_observatieText->clear();
    m_bar->showSuccess(success, timeoutMs);
    // The list is fetched again rather than extended here, because deleting needs the record's id
    // and the reply is not used for one.
    _loadObservatii();
}

void StudentDetailScreen::_sendObservatie(int quick)
{
    const QList<Cadre::QuickObservation> &list = Cadre::observatiiRapide();
    if (quick < 0 || quick >= list.size())
        return;
    const Cadre::QuickObservation q = list[quick];
    ObservatieExtra extra;
    extra.emoji = q.emoji;
    extra.tip = q.tip;
    extra.mesaj = QString();
    // The quick text doubles as the category, and the message stays empty. The returned task is
    // dropped on purpose of nothing waiting for it: a QCoro task starts at the call and runs on
    // without its handle.
    addObservatie(q.text, extra, q.emoji + u' ' + q.text + QStringLiteral(" trimis"), 1000, false);
}

// Opens the message dialog for one quick observation and returns it without waiting, or null when
// the index is outside the list.
QDialog *StudentDetailScreen::_sendObservatieCuMesaj(int quick)
{
    const QList<Cadre::QuickObservation> &list = Cadre::observatiiRapide();
    if (quick < 0 || quick >= list.size())
        return nullptr;
    // A copy, because the lambda below runs long after this method has returned.
    const Cadre::QuickObservation q = list[quick];
    auto *d = new MesajDialog(q.emoji + u' ' + q.text, this);
    connect(d, &MesajDialog::saveRequested, this, [this, d, q] {
        ObservatieExtra extra;
        extra.emoji = q.emoji;
        extra.tip = q.tip;
        extra.mesaj = d->text();
        // Must come before the send, which starts running at the call. Its counterpart is
        // DialogSave::answer in addObservatie, which receives the same dialog.
        DialogSave::started(d, d->sendButton());
        // The dialog travels as a QPointer, which turns null if the dialog is destroyed while the
        // request is under way.
        addObservatie(q.text, extra, q.emoji + u' ' + q.text + QStringLiteral(" trimis cu mesaj"), 4000, false, d);
    });
    d->open();
    return d;
}

void StudentDetailScreen::_sendObservatieText()
{
    // "  abc " is sent as "abc", while a text of blanks alone becomes empty and is not sent.
    const QString text = m_observatieText->text().trimmed();
    if (text.isEmpty())
        return;
    ObservatieExtra extra;
    extra.emoji = QString();
    extra.tip = QStringLiteral("neutru");
    extra.mesaj = QString();
    // The field is not cleared here: true leaves that to addObservatie after a success, so a
    // failed send keeps the text.
    addObservatie(text, extra, QStringLiteral("Observație trimisă"), 1000, true);
}

QDialog *StudentDetailScreen::_confirmDeleteObservatie(int index)
{
    if (index < 0 || index >= _observatii.size())
        return nullptr;
    // The row is turned into a record now, and the answer works with its id. If a reload reorders
    // the list while the question is open, index 2 may mean another observation, but the id does
    // not change.
    const Observatie o = _observatii[index];
    // Becomes null if the screen is destroyed before the question is answered; the callback then
    // does nothing.
    QPointer<StudentDetailScreen> self(this);
    return Dialogs::ask(this, QStringLiteral("confirmDeleteObservatie"), QStringLiteral("Șterge observația?"), o.titlu,
                        QStringLiteral("Șterge"), true, [self, id = o.id] {
                            if (self)
                                self->_deleteObservatie(id);
                        });
}

QCoro::Task<void> StudentDetailScreen::_deleteObservatie(qint64 id)
{
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx),
                                        [id](const CadreApiService &api) { return api.deleteObservatie(id); });
    const auto r = co_await std::move(request);
    // A missing session ends here without a message from this method, so this test has to precede
    // the general failure below.
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_bar->showError(r->failure);
        co_return;
    }
    // Reached only when the deletion succeeded; the card disappears once the reload has replaced
    // the list.
    _loadObservatii();
    m_bar->showSuccess(QStringLiteral("Observație ștearsă"));
}
