// Remarks on the students' school situation. Three endings of a remark force
// the situation on the server, so the sheet sets and removes them through
// its chips; a remark that ends in one the class master neither found there
// nor chose (an ordinary "..." typed by hand) is saved only after a question
// naming the situation it forces.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "modules/cadre/screens/cadre_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

namespace Diriginte {

namespace {
// Lists a class's students with their remarks as clickable cards, edits one remark in a bottom
// sheet and reloads the list after a save. Control runs in a circle: the constructor starts a
// load, loadTask() fills m_elevi and m_spec, render() builds the cards, a card opens
// _showEditDialog(), and its save button hands a JSON body to saveTask(), which ends in a new
// load. The open sheet keeps its working values in a shared Stare, which the handlers of the
// chips, the buttons and the specialisation picker change before redrawing. The text in the editor
// stays the only source for which marker is current.
QString u(const char *s) { return QString::fromUtf8(s); }

// The situation tags and the chips in the sheet both take their colour from here, so they match.
// The switch has no default, which lets a compiler warn when a new Marcaj has no case; the grey
// return covers a value outside the enum.
QColor culoare(Marcaj m)
{
    switch (m) {
    case Marcaj::Amanat:
        return AppTheme::purple;
    case Marcaj::Transferat:
        return AppTheme::blueGrey;
    case Marcaj::Repetent:
        return AppTheme::error;
    }
    return AppTheme::grey;
}

// Remarks and names come from data, so the format is fixed to plain text: with Qt's automatic
// detection, a text that looks like HTML would be rendered as markup. The style may hold {colour}
// names, as it passes through AppTheme::css().
QLabel *plain(const QString &text, const QString &style = QString())
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (!style.isEmpty())
        l->setStyleSheet(AppTheme::css(style));
    return l;
}

// Result of one load. An empty optional in specializari means the list was not requested or its
// request failed, which differs from a list that arrived with no entries.
struct Incarcare {
    json::array elevi;
    std::optional<json::array> specializari;
};

// The students, and the specialisations while the tab has none; a failed
// specialisation list stays empty without a word.
QCoro::Task<Incarcare> incarca(const CadreApiService &s, bool cuSpecializari)
{
    Incarcare out;
    // Outside the try block on purpose of the result: an exception here leaves the coroutine and
    // fails the whole load, while one from the specialisations below does not.
    out.elevi = co_await s.getMentiuni();
    if (cuSpecializari) {
        try {
            json::array spec = co_await s.getSpecCalif();
            out.specializari = std::move(spec);
        } catch (...) {}
    }
    co_return out;
}

// A two-line view of a long remark.
QString douaRanduri(const QString &text, const QFontMetrics &fm, int width)
{
    // For "A\nB\nC" the first line is "A" and the rest becomes "B C", so the result is "A" above
    // "B C", with only the second line cut to the width. A text of one line, or one whose first
    // line is already too wide, takes the other path and is cut as a single run.
    const QStringList lines = text.split(u'\n');
    QString first = lines.value(0);
    const QString rest = lines.mid(1).join(u' ');
    if (fm.horizontalAdvance(first) > width || lines.size() <= 1)
        return fm.elidedText(text.simplified(), Qt::ElideRight, width * 2 - fm.averageCharWidth() * 4);
    return first + u'\n' + fm.elidedText(rest, Qt::ElideRight, width);
}
} // namespace

MentiuniTab::MentiuniTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : Tab(ctx, bar, parent)
{
    // _load() has to come last: loading uses m_status at once, and render() later fills m_column.
    setObjectName(QStringLiteral("mentiuniTab"));
    m_status = statusOver(column(&m_column));
    _load();
}

QCoro::Task<void> MentiuniTab::loadTask()
{
    m_status->showLoading();
    // Taken before the request so the lambda carries a plain bool and never reaches into the tab.
    // Once m_spec is filled, later loads skip that request; while it is empty, each load tries
    // again.
    const bool needSpec = m_spec.isEmpty();
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx),
                                        [needSpec](const CadreApiService &s) { return incarca(s, needSpec); });
    auto r = co_await std::move(request);
    // Without a result the task ends before it touches a member or the status view.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_status->showError(loadError);
        co_return;
    }
    m_elevi = jr::objects(r->value->elevi);
    // Tested again after the wait, because another load may have filled m_spec in the meantime; a
    // list already held is kept.
    if (r->value->specializari && m_spec.isEmpty())
        m_spec = jr::objects(*r->value->specializari);
    render();
}

// Rebuilds the whole column from m_elevi, so it can run after each load without leaving old cards
// behind. Both ways out call showContent(), which replaces the loading state set by loadTask().
void MentiuniTab::render()
{
    clearLayout(m_column);
    if (m_elevi.isEmpty()) {
        m_column->addStretch();
        auto *e = plain(u("Nu există elevi în clasă."), QStringLiteral("color: {textSecondary}; font-size: 12pt;"));
        e->setObjectName(QStringLiteral("emptyText"));
        e->setAlignment(Qt::AlignCenter);
        m_column->addWidget(e);
        m_column->addStretch();
        m_status->showContent();
        return;
    }
    auto *info = new QFrame;
    info->setObjectName(QStringLiteral("mentiuniInfo"));
    info->setAttribute(Qt::WA_StyledBackground, true);
    // The frame rule names its object because QLabel derives from QFrame: a bare QFrame selector
    // would also draw the border and the tint around each label inside.
    info->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#mentiuniInfo { background: {amberTint}; border: 1px solid {amberLight}; "
                                                     "border-radius: 10px; } QLabel { background: transparent; }")));
    auto *il = Layouts::vbox(info, {14, 10, 14, 10});
    il->addWidget(plain(u("Mențiuni elevi — scutiri, transferări, situații speciale"),
                        QStringLiteral("font-weight: 700; color: {warningDark};")));
    il->addWidget(plain(u("Atenție: anumite terminații schimbă AUTOMAT situația elevului în catalog. Folosiți butoanele din "
                          "dialog pentru a le aplica corect."),
                        QStringLiteral("color: {textBody};")));
    m_column->addWidget(info);

    for (int i = 0; i < m_elevi.size(); ++i) {
        // A copy, which the click handler below captures, so opening the sheet depends on neither
        // the loop index nor m_elevi.
        const json::object e = m_elevi[i];
        const QString ment = jr::text(e, "mentiuni");
        // A remark made only of blanks counts as none for the icon and the card text, yet the
        // sheet still opens with the stored text as it is.
        const bool are = !ment.trimmed().isEmpty();
        auto *card = new TapCard;
        card->setObjectName(QStringLiteral("elev_%1").arg(i));
        auto *h = Layouts::hbox(card, {12, 10, 10, 10}, 12);
        auto *icon = new Label;
        icon->setObjectName(QStringLiteral("noteIcon"));
        icon->setProperty("filled", are);
        icon->setPixmap(Icons::pixmap(are ? QStringLiteral("noteFilled") : QStringLiteral("noteAdd"),
                                      are ? AppTheme::warningDark : AppTheme::textHint, 26));
        h->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = Layouts::vbox(nullptr, 2);
        texts->addWidget(plain(jr::text(e, "nume"), QStringLiteral("color: {text}; font-size: 11.5pt; font-weight: 600;")));
        QLabel *remark = are ? plain(douaRanduri(ment, fontMetrics(), 620), QStringLiteral("color: {textBody};"))
                             : plain(u("Fără mențiuni"), QStringLiteral("color: {textHint};"));
        remark->setObjectName(QStringLiteral("remark"));
        remark->setWordWrap(false);
        texts->addWidget(remark);
        // The specialisation row exists only for a student who has a name for it; others get a
        // shorter card.
        const QString spec = jr::text(e, "spec_nume").trimmed();
        if (!spec.isEmpty()) {
            auto *row = new QHBoxLayout;
            auto *wi = Icons::label(QStringLiteral("work"), AppTheme::primary, 16);
            row->addWidget(wi);
            auto *sl = plain(spec, QStringLiteral("color: {primaryDark};"));
            sl->setObjectName(QStringLiteral("specNume"));
            sl->setWordWrap(false);
            row->addWidget(sl, 1);
            texts->addLayout(row);
        }
        h->addLayout(texts, 1);
        auto *edit = Icons::label(QStringLiteral("pencil"), AppTheme::primary, 20);
        h->addWidget(edit);
        connect(card, &TapCard::clicked, this, [this, e] { _showEditDialog(e); });
        m_column->addWidget(card);
    }
    m_column->addStretch();
    m_status->showContent();
}

// Builds and shows the sheet for one student, working on a copy of the values until the save. The
// sheet is a child of the tab, so it goes when the tab is deleted. Handlers use the sheet or a
// widget in it as context, which ends their connections along with it.
BottomSheet *MentiuniTab::_showEditDialog(const json::object &elev)
{
    // Start values, read afresh at each opening.
    struct Stare {
        // Kept as raw JSON, so the server gets the identifier back in the type it sent.
        json::value id;
        // Empty means no individual specialisation and is saved as null.
        std::optional<qint64> specId;
        QString specNume;
        // The marker the stored remark already ended in. Saving it again changes nothing in the
        // forced situation, so it needs no question.
        std::optional<Marcaj> laDeschidere;
        // The marker last set through a chip. It also counts as a deliberate choice and saves
        // without a question.
        std::optional<Marcaj> alesDinChip;
    };
    // Shared because several handlers, and the callback given to the picker, read and change the
    // same values after this method has returned.
    auto st = std::make_shared<Stare>();
    const QString text = jr::text(elev, "mentiuni");
    if (const json::value *id = jr::member(elev, "id_elevi_siiir"))
        st->id = *id;
    st->specId = jr::intOpt(jr::member(elev, "id_catalog_spec_calif"));
    st->specNume = jr::text(elev, "spec_nume");
    st->laDeschidere = marcaj(text);

    auto *sheet = new BottomSheet(this, QStringLiteral("mentiuneSheet"));
    QVBoxLayout *b = sheet->body();
    b->addWidget(plain(u("Mențiuni — ") + jr::text(elev, "nume"), QStringLiteral("font-size: 15pt; font-weight: 700; color: {text};")));
    auto *edit = new QPlainTextEdit(text);
    edit->setObjectName(QStringLiteral("mentiuneText"));
    edit->setPlaceholderText(u("Scrieți mențiunea (scutiri, transferări etc.)"));
    // Tab moves on to the next control instead of putting a tab character into the remark.
    edit->setTabChangesFocus(true);
    // Room for four lines plus 16 pixels: with a line spacing of 17 the editor is 84 high, and
    // longer text scrolls.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 16);
    b->addWidget(edit);

    b->addWidget(plain(u("Specializare / calificare individuală (opțional):"), QStringLiteral("font-weight: 600; color: {textBody};")));
    auto *specRow = new TapCard;
    specRow->setObjectName(QStringLiteral("specRow"));
    auto *sr = Layouts::hbox(specRow, {10, 6, 6, 6});
    auto *workIcon = Icons::label(QStringLiteral("work"), AppTheme::primary, 18);
    sr->addWidget(workIcon);
    auto *specText = plain(QString());
    specText->setObjectName(QStringLiteral("specText"));
    sr->addWidget(specText, 1);
    auto *specEnd = new QToolButton;
    specEnd->setObjectName(QStringLiteral("specClear"));
    specEnd->setAutoRaise(true);
    sr->addWidget(specEnd);
    b->addWidget(specRow);

    b->addWidget(plain(u("Marcaje care FORȚEAZĂ situația școlară:"), QStringLiteral("font-weight: 600; color: {textBody};")));
    for (const MarcajInfo &m : marcaje()) {
        auto *row = new QHBoxLayout;
        auto *tag = plain(m.situatie, QStringLiteral("color: white; font-weight: 700; font-size: 8.5pt; border-radius: 4px; padding: 1px 6px;"));
        // setStyleSheet() replaces what was there, so the style set by plain() is read back and
        // the background appended to it. The colour comes from culoare() as a value, not as a
        // theme name in braces.
        tag->setStyleSheet(tag->styleSheet() + QStringLiteral(" background: %1;").arg(culoare(m.marcaj).name()));
        tag->setWordWrap(false);
        row->addWidget(tag);
        row->addWidget(plain(m.explicatie, QStringLiteral("color: {textBody};")), 1);
        b->addLayout(row);
    }
    b->addWidget(plain(u("Alege UN singur marcaj (sau niciunul). Se pune la final:"), QStringLiteral("color: {textBody};")));
    auto *chipsBox = new QWidget;
    chipsBox->setObjectName(QStringLiteral("marcaje"));
    auto *flow = new FlowLayout(chipsBox);
    b->addWidget(chipsBox);
    auto *anuleaza = new QPushButton(u("Anulează forțarea situației"));
    anuleaza->setObjectName(QStringLiteral("anuleazaFortarea"));
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key.
    // Switching this off here, on Cancel and on the chips leaves Enter to the save button.
    anuleaza->setAutoDefault(false);
    AppTheme::setRole(anuleaza, "textDanger");
    b->addWidget(anuleaza, 0, Qt::AlignLeft);
    b->addWidget(plain(u("Cuvântul „SCUTIT\" în text suprimă regula de amânare la o disciplină."),
                       QStringLiteral("background: {amberTint}; color: {warningDark}; border-radius: 6px; padding: 6px;")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(u("Anulează"));
    cancel->setObjectName(QStringLiteral("sheetCancel"));
    AppTheme::setRole(cancel, "text");
    cancel->setAutoDefault(false);
    auto *ok = new QPushButton(u("Salvează"));
    ok->setObjectName(QStringLiteral("sheetSave"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    b->addLayout(buttons);

    // The picker's callback holds redraw too, and a plain pointer would not show that the sheet
    // has gone; redraw tests this guard before it touches a widget.
    QPointer<BottomSheet> guard(sheet);
    // Redraws what depends on the text and the specialisation.
    auto redraw = std::make_shared<std::function<void()>>();
    *redraw = [guard, st, edit, specText, specEnd, flow, chipsBox, anuleaza]() {
        if (!guard)
            return;
        // The name is shown only with an id of 1 or more and a non-empty name. The clear button
        // below needs the id alone, so an id that came without a name can still be removed.
        const bool hasSpec = st->specId && *st->specId >= 1 && !st->specNume.isEmpty();
        specText->setText(hasSpec ? st->specNume : u("— ca a clasei (fără specializare individuală) —"));
        specText->setStyleSheet(AppTheme::css(hasSpec ? QStringLiteral("color: {text};") : QStringLiteral("color: {textHint};")));
        const bool clearable = st->specId && *st->specId >= 1;
        specEnd->setIcon(clearable ? Icons::icon(QStringLiteral("close"), AppTheme::error)
                                   : Icons::icon(QStringLiteral("dropDown"), AppTheme::grey));
        specEnd->setToolTip(clearable ? u("Fără specializare individuală") : u("Alege specializarea"));
        specEnd->setProperty("clears", clearable);
        // Read from the text at each redraw and not stored, so the chips cannot drift from what
        // would be saved. Without a marker no chip is selected and the button that cancels the
        // forcing is hidden.
        const std::optional<Marcaj> current = marcaj(edit->toPlainText());
        // The layout item can be deleted at once, but the widget only later: this loop may be
        // running inside the click of the very chip it removes.
        while (QLayoutItem *it = flow->takeAt(0)) {
            if (it->widget())
                it->widget()->deleteLater();
            delete it;
        }
        for (const MarcajInfo &m : marcaje()) {
            auto *chip = new ChoiceChip(m.situatie + QStringLiteral(" (") + m.terminatie + u')', culoare(m.marcaj),
                                        current == m.marcaj, chipsBox);
            chip->setObjectName(QStringLiteral("chip_") + QString::number(int(m.marcaj)));
            chip->setAutoDefault(false);
            const Marcaj which = m.marcaj;
            // Setting the text redraws the chips (this one is deleted later).
            QObject::connect(chip, &QPushButton::clicked, chipsBox, [st, edit, which] {
                // Must be worked out before setPlainText(), which changes the text it is judged
                // by. A click on the selected chip clears the recorded choice, a click on another
                // one records it.
                const bool wasSelected = marcaj(edit->toPlainText()) == which;
                st->alesDinChip = wasSelected ? std::nullopt : std::optional<Marcaj>(which);
                edit->setPlainText(aplicaChip(edit->toPlainText(), which));
                // setPlainText() puts the cursor back at the start; moving it lets the user go on
                // typing at the end.
                edit->moveCursor(QTextCursor::End);
            });
            flow->addWidget(chip);
        }
        anuleaza->setVisible(current.has_value());
    };
    (*redraw)();
    // Chips follow the text: a marker typed or erased shows at once.
    connect(edit, &QPlainTextEdit::textChanged, sheet, [redraw] { (*redraw)(); });
    // Forgets the chip choice along with the marker. If the user picks a chip, cancels it here and
    // then types the same ending by hand, the save asks again, unless the remark already had that
    // ending when opened.
    connect(anuleaza, &QPushButton::clicked, sheet, [st, edit, redraw] {
        edit->setPlainText(scoate(edit->toPlainText()));
        edit->moveCursor(QTextCursor::End);
        st->alesDinChip.reset();
        (*redraw)();
    });
    auto pick = [this, sheet, st, redraw] {
        _pickSpecializare(sheet, [st, redraw](qint64 id, QString nume) {
            // An id of 0 is the picker's answer for "no specialisation"; it becomes an empty
            // optional, so the save sends null and not 0.
            if (id == 0) {
                st->specId.reset();
                st->specNume.clear();
            } else {
                st->specId = id;
                st->specNume = nume;
            }
            (*redraw)();
        });
    };
    connect(specRow, &TapCard::clicked, sheet, pick);
    // The button at the end of the row has two roles, by the same test redraw uses for its icon:
    // it clears a chosen specialisation, or opens the picker when there is none.
    connect(specEnd, &QToolButton::clicked, sheet, [st, redraw, pick] {
        if (st->specId && *st->specId >= 1) {
            st->specId.reset();
            st->specNume.clear();
            (*redraw)();
        } else {
            pick();
        }
    });
    connect(cancel, &QPushButton::clicked, sheet, &QDialog::close);
    // The question below lets events run, so the tab may be deleted before it is answered. The
    // check of self then ends the save before the sheet is used again.
    QPointer<MentiuniTab> self(this);
    connect(ok, &QPushButton::clicked, sheet, [self, sheet, ok, st, edit] {
        const QString text = edit->toPlainText();
        const std::optional<Marcaj> m = marcaj(text);
        // Example: a remark opened with the Amanat ending saves without a question while that
        // ending stays. Typing the Repetent ending by hand differs from both recorded values and
        // asks; choosing it by chip makes it equal to alesDinChip and does not. A text without a
        // marker is never questioned.
        if (m && m != st->laDeschidere && m != st->alesDinChip) {
            const MarcajInfo &i = info(*m);
            const bool yes = Dialogs::confirm(sheet, u("Forțare situație"),
                                              u("Mențiunea se termină cu „%1\", care forțează situația „%2\" a elevului "
                                                "în catalog. Salvați așa?")
                                                  .arg(i.terminatie.trimmed(), i.situatie),
                                              u("Salvează"), u("Înapoi"));
            if (!yes)
                return;
        }
        json::object body;
        body["id_elevi_siiir"] = st->id;
        body["mentiuni"] = jr::toJson(text.trimmed());
        // The key is sent in both cases, with null when no individual specialisation is set.
        body["id_catalog_spec_calif"] = st->specId ? json::value(*st->specId) : json::value(nullptr);
        // The sheet stays open with the text until the server took it.
        if (!self)
            return;
        DialogSave::started(sheet, ok);
        // The returned task is not kept: a QCoro task starts at the call and carries on without
        // its handle.
        self->saveTask(std::move(body), sheet);
    });
    sheet->popUp();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    return sheet;
}

// Reports the choice through chosen, with the id and name of a row, or 0 and an empty name for
// none. Dismissing the picker in another way calls nothing, so the caller's values stay as they
// were.
BottomSheet *MentiuniTab::_pickSpecializare(QWidget *parent, std::function<void(qint64, QString)> chosen)
{
    auto *sheet = new BottomSheet(parent ? parent : this, QStringLiteral("specPicker"));
    QVBoxLayout *b = sheet->body();
    b->addWidget(plain(QStringLiteral("Specializare / calificare"),
                       QStringLiteral("font-size: 14pt; font-weight: 700; color: {text};")));
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("specSearch"));
    search->setPlaceholderText(u("Caută..."));
    search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    b->addWidget(search);
    auto *none = new QPushButton(Icons::icon(QStringLiteral("close"), AppTheme::error), u("— fără / ca a clasei —"));
    none->setObjectName(QStringLiteral("specNone"));
    AppTheme::setRole(none, "text");
    none->setAutoDefault(false);
    b->addWidget(none, 0, Qt::AlignLeft);
    auto *line = Layouts::divider();
    b->addWidget(line);
    auto *listBox = new QWidget;
    listBox->setObjectName(QStringLiteral("specList"));
    auto *list = Layouts::vbox(listBox, {0, 0, 0, 0}, 0);
    b->addWidget(listBox);
    b->addStretch();

    // The picker filters its own copy, so a reload of the tab cannot change the list under an open
    // search. Qt lists share their data, which keeps the copy cheap.
    const QList<json::object> all = m_spec;
    // One callback shared by the row handlers, which are made anew at each search, and by the
    // button for none.
    auto cb = std::make_shared<std::function<void(qint64, QString)>>(std::move(chosen));
    // Runs at opening and after each change in the search box, and replaces the rows each time.
    // filtreaza() decides which rows, message and note appear; here they are only laid out.
    auto fill = [sheet, list, listBox, all, cb](const QString &q) {
        clearLayout(list);
        const AlegereSpecializare a = filtreaza(all, q);
        int i = 0;
        for (const json::object &s : a.randuri) {
            const qint64 id = jr::toInt(s, "id");
            const QString nume = jr::text(s, "nume");
            auto *row = new QPushButton(nume, listBox);
            row->setObjectName(QStringLiteral("spec_%1").arg(i++));
            AppTheme::setRole(row, "text");
            row->setAutoDefault(false);
            row->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { text-align: left; padding: 5px 8px; color: {text}; }")));
            // Captures the id and name by value, since the record they come from is gone when the
            // filter result goes out of scope.
            QObject::connect(row, &QPushButton::clicked, sheet, [sheet, cb, id, nume] {
                // The picker closes first, so the callback redraws the edit sheet with the picker
                // already dismissed.
                sheet->close();
                (*cb)(id, nume);
            });
            list->addWidget(row);
        }
        if (!a.mesaj.isEmpty()) {
            auto *m = plain(a.mesaj, QStringLiteral("color: {textSecondary}; padding: 6px;"));
            m->setObjectName(QStringLiteral("specMessage"));
            list->addWidget(m);
        }
        if (!a.nota.isEmpty()) {
            auto *n = plain(a.nota, QStringLiteral("color: {textHint}; font-size: 9.5pt; padding: 6px;"));
            n->setObjectName(QStringLiteral("specNote"));
            list->addWidget(n);
        }
    };
    // The first filling, with an empty query; the signal connected next fires only on later edits.
    fill(QString());
    connect(search, &QLineEdit::textChanged, sheet, fill);
    connect(none, &QPushButton::clicked, sheet, [sheet, cb] {
        sheet->close();
        (*cb)(0, QString());
    });
    sheet->popUp();
    search->setFocus();
    return sheet;
}

// Both parameters are taken by value, because the coroutine outlives the click that starts it. The
// QPointer turns null if the sheet is destroyed while the request is on its way.
QCoro::Task<void> MentiuniTab::saveTask(json::object body, QPointer<QDialog> from)
{
    // Passes no counter, unlike loadTask(), so a save does not take part in the numbering of loads
    // kept in m_loads.
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx),
                                        [body](const CadreApiService &s) { return s.saveMentiune(body); });
    auto r = co_await std::move(request);
    // When the session is missing, DialogSave::answer() gets no message bar. The lines after this
    // need its true result, as they read the value of the answer.
    if (!r || !DialogSave::answer(from, r->noSession ? nullptr : bar(), *r))
        co_return;
    if (bar())
        bar()->showSuccess(*r->value, 3000);
    // The cards are drawn again from the server's data and not patched with the text just sent.
    _load();
}

} // namespace Diriginte
