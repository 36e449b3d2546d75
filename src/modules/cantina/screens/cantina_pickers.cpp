// The canteen's search sheets (see the header).
#include "modules/cantina/screens/cantina_pickers.h"

#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/search_sheet.h"
#include "modules/cantina/cantina_api.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace Cantina {

// Adds the drawings used by the invoice screens and the pickers, stored by name for Icons::icon().
// They share one square grid with coordinates between 2 and 22, whatever pixel size is asked for.
// Most ignore the colour argument and draw with the pen the painter already has.
void addFacturaIcons()
{
    // Captured by value in the drawings below, because they are kept after this function has
    // returned and a reference to this local would dangle.
    auto line = [](QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    Icons::add(QStringLiteral("cantinaAdd"), [line](QPainter &p, const QColor &) {
        line(p, 12, 5, 12, 19);
        line(p, 5, 12, 19, 12);
    });
    // A bin: the body spans x 6 to 18, the lid at y 7 overhangs it by 2 on both sides, and the
    // short line at y 4 is the handle.
    Icons::add(QStringLiteral("cantinaDelete"), [line](QPainter &p, const QColor &) {
        p.drawRect(QRectF(6, 7, 12, 14));
        line(p, 4, 7, 20, 7);
        line(p, 9, 4, 15, 4);
        line(p, 10, 10, 10, 18);
        line(p, 14, 10, 14, 18);
    });
    Icons::add(QStringLiteral("cantinaEdit"), [line](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}}));
        line(p, 14, 6, 18, 10);
    });
    Icons::add(QStringLiteral("cantinaUndo"), [line](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at -90 and spanning 180 draws the right half of the ellipse, from (13, 18) up
        // to (13, 6), which is where the two straight lines below join it.
        p.drawArc(QRectF(6, 6, 14, 12), -90 * 16, 180 * 16);
        line(p, 13, 18, 6, 18);
        p.drawPolyline(QPolygonF({{8, 3}, {4, 6}, {8, 9}}));
        line(p, 4, 6, 13, 6);
    });
    Icons::add(QStringLiteral("cantinaList"), [line](QPainter &p, const QColor &) {
        for (int y : {6, 12, 18}) {
            line(p, 4, y, 6, y);
            line(p, 9, y, 20, y);
        }
    });
    Icons::add(QStringLiteral("cantinaLinkOff"), [line](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(2, 8, 9, 8), 4, 4);
        p.drawRoundedRect(QRectF(13, 8, 9, 8), 4, 4);
        line(p, 4, 3, 20, 21);
    });
    Icons::add(QStringLiteral("cantinaMore"), [](QPainter &p, const QColor &c) {
        // The dots are filled, so this drawing sets a brush from the colour it is given; the
        // others here are outlines.
        p.setBrush(c);
        for (int y : {6, 12, 18})
            p.drawEllipse(QPointF(12, y), 1.6, 1.6);
    });
    Icons::add(QStringLiteral("cantinaBank"), [line](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({{3, 9}, {12, 3}, {21, 9}}));
        for (int x : {6, 10, 14, 18})
            line(p, x, 11, x, 18);
        line(p, 3, 20, 21, 20);
    });
}

} // namespace Cantina

namespace {

// Puts a message bar into a sheet's own layout and returns it. The classes below call it while
// initialising their members, which works because the SearchSheet base is complete by then.
MessageBar *sheetMessage(SearchSheet *sheet)
{
    auto *m = new MessageBar;
    m->setObjectName(sheet->objectName() + QStringLiteral("Mesaj"));
    // Position 2 counts the widgets SearchSheet has already laid out, so it has to be checked
    // again if that layout changes.
    sheet->body()->insertWidget(2, m);
    return m;
}

// Keeps a row from showing a blank where the record has no text. Only an empty string is replaced;
// blanks pass as they are.
QString dash(const QString &s) { return s.isEmpty() ? QStringLiteral("—") : s; }

} // namespace

// A payer's name: its `denumire`, else the name of a person as the canteen
// writes it (the server lists persons by their name parts).
QString CantinaClientPicker::nume(const json::object &client)
{
    const QString d = jr::text(client, "denumire");
    return d.isEmpty() ? Cantina::numeClient(client) : d;
}

namespace {} // namespace

namespace {

// The sheets keep their state and their requests as members: a reply that
// comes after a sheet went is dropped by the guard's owner check.
class ClientSheet : public SearchSheet {
public:
    // Connects the search box and the rows, then runs a first search. The key of a row is its
    // index in m_results, so rows and results have to change together.
    ClientSheet(AppContext &ctx, QWidget *parent)
        : SearchSheet(parent, QStringLiteral("cantinaFacturaClientPicker"), QStringLiteral("Caută client"))
        , m_ctx(ctx)
    {
        connect(this, &SearchSheet::queryChanged, this, [this](const QString &q) { cauta(q); });
        connect(this, &SearchSheet::chosen, this, [this](const QVariant &key) {
            const int i = key.toInt();
            // The index is checked against the current results before it is used.
            if (i >= 0 && i < m_results.size()) {
                *m_out = m_results.at(i);
                // The result is written before accept(), because closing the sheet is what lets
                // the waiting alege() go on and read it.
                accept();
            }
        });
        // An empty text is sent as no filter at all, so the sheet opens with payers already
        // listed.
        cauta(QString());
    }
    // Shared with alege(), which holds its own pointer, so the choice can still be read once the
    // sheet is gone. It stays empty when the sheet is closed without a choice.
    std::shared_ptr<std::optional<json::object>> m_out = std::make_shared<std::optional<json::object>>();

private:
    // Every change asks at once; only the latest answer is shown.
    QCoro::Task<> cauta(QString q)
    {
        setBusy(true);
        auto request = Cantina::request(this, &m_gen, [&api = m_ctx.api(), q] {
            return Cantina::Api(api).clienti(q.isEmpty() ? std::nullopt : std::optional<QString>(q));
        });
        const auto r = co_await std::move(request);
        // Either the sheet is gone or a newer search has started. In the second case the busy sign
        // belongs to the newer search and must stay on.
        if (!r)
            co_return;
        setBusy(false);
        // On failure the results and the rows both stay as they were, so the indexes in the rows
        // still match.
        if (r->ok()) {
            m_results = jr::objects(*r->value);
            arata();
        }
    }
    void arata()
    {
        clearRows();
        for (int i = 0; i < m_results.size(); ++i) {
            const json::object &c = m_results.at(i);
            // Only "PJ" counts as a company; another value, or none, is shown as a person. A
            // company without a number reads "CUI —".
            const bool pj = jr::text(c, "tip") == QLatin1String("PJ");
            const QString sub = pj ? QStringLiteral("CUI ") + dash(jr::text(c, "cui"))
                                   : QStringLiteral("CNP ") + dash(jr::text(c, "cnp"));
            addRow(Icons::icon(pj ? QStringLiteral("building") : QStringLiteral("person"), AppTheme::primary, 22),
                   dash(CantinaClientPicker::nume(c)), sub, i);
        }
    }
    AppContext &m_ctx;
    QList<json::object> m_results;
    RequestGeneration m_gen;
};

} // namespace

// Shows the sheet and waits for it to close. The result is empty unless a row was chosen.
QCoro::Task<std::optional<json::object>> CantinaClientPicker::alege(AppContext &ctx, QWidget *parent)
{
    auto *sheet = new ClientSheet(ctx, parent);
    // Taken before the wait: afterwards the sheet may no longer exist, while the shared result
    // does.
    auto out = sheet->m_out;
    auto waiting = Cantina::awaitDialog(sheet);
    co_await std::move(waiting);
    co_return *out;
}

namespace {

// The product typed in "Produs nou", or the refusal of what does not read:
// an empty price is 0 and an empty rate 21; anything else must read.
std::optional<json::object> produsTastat(const QString &denumire, const QString &um, const QString &pretText,
                                         const QString &tvaText, QString *refuz)
{
    // Blanks count as empty, so "  " gives a price of 0. Both numbers are read first, but the
    // refusals below go by order: name, then price, then rate. With several mistakes just the
    // first one is reported.
    const std::optional<Cantina::Bani> p = pretText.trimmed().isEmpty() ? std::optional<Cantina::Bani>(0)
                                                                        : Cantina::baniTastati(pretText);
    const std::optional<double> t = tvaText.trimmed().isEmpty() ? std::optional<double>(21) : Cantina::sumaTastata(tvaText);
    if (denumire.trimmed().isEmpty()) {
        *refuz = QStringLiteral("Denumirea e obligatorie.");
        return std::nullopt;
    }
    if (!p) {
        *refuz = QStringLiteral("Prețul „") + pretText.trimmed() + QStringLiteral("\" nu este un număr.");
        return std::nullopt;
    }
    if (!t) {
        *refuz = QStringLiteral("Cota TVA „") + tvaText.trimmed() + QStringLiteral("\" nu este un număr.");
        return std::nullopt;
    }
    // Reached when all three checks have passed, so both optionals hold a value. The unit is not
    // checked and may be empty.
    json::object o;
    o["denumire"] = jr::toJson(denumire.trimmed());
    o["um"] = jr::toJson(um.trimmed());
    // The price is held as Bani and converted for the server, while the rate goes out as the plain
    // number typed.
    o["pret"] = Cantina::spreServer(*p);
    o["cota_tva"] = *t;
    return o;
}

// "Produs nou": the server's record of the product saved from it, or
// nothing after "Anulează". What does not read, and a refusal by the
// server, show in the dialog with every field as typed.
QCoro::Task<std::optional<json::object>> produsNou(QWidget *parent, AppContext &ctx, QString denumire)
{
    auto *d = new SavingDialog(parent);
    d->setObjectName(QStringLiteral("cantinaProdusNou"));
    d->setWindowTitle(QStringLiteral("Produs nou"));
    Dialogs::style(d);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("cantinaRestaurant"), AppTheme::primary, QStringLiteral("Produs nou")));
    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // Captures by reference, which is fine because it is called only while the form is being
    // built, before the first suspension.
    auto field = [&](const char *name, const QString &label, const QString &value) {
        auto *e = new QLineEdit(value);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    QLineEdit *nume = field("cantinaProdusNouDenumire", QStringLiteral("Denumire"), denumire);
    QLineEdit *um = field("cantinaProdusNouUm", QStringLiteral("Unitate de măsură (porție/buc/kg)"), QString());
    QLineEdit *pret = field("cantinaProdusNouPret", QStringLiteral("Preț (RON)"), QString());
    QLineEdit *tva = field("cantinaProdusNouTva", QStringLiteral("TVA (%)"), QStringLiteral("21"));
    for (QLineEdit *e : {pret, tva})
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    l->addLayout(form);
    auto *buttons = new QDialogButtonBox;
    QPushButton *no = buttons->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    // ActionRole makes the button box emit neither accepted nor rejected on a click. The button is
    // handed to setSave() and salveazaInDialog() instead, so a refused save can leave the dialog
    // open.
    QPushButton *yes = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::ActionRole);
    no->setObjectName(QStringLiteral("cantinaProdusNouAnuleaza"));
    yes->setObjectName(QStringLiteral("cantinaProdusNouSalveaza"));
    yes->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    l->addWidget(buttons);
    nume->setFocus();
    // The name comes from the search text; selecting it lets the user replace it by typing.
    nume->selectAll();

    // Reads the fields at the moment of the call, so a second attempt sees the corrected text. The
    // check and the request body both come from here and cannot disagree.
    auto typed = [nume, um, pret, tva](QString *refuz) {
        return produsTastat(nume->text(), um->text(), pret->text(), tva->text(), refuz);
    };
    // The reply handler fills this later, from a closure kept by the dialog, so it is shared with
    // this coroutine instead of being captured by reference.
    auto salvat = std::make_shared<std::optional<json::object>>();
    d->setSave(
        [d, &api = ctx.api(), typed, salvat] {
            QString refuz;
            const std::optional<json::object> body = typed(&refuz);
            if (!body)
                return Cantina::raspuns(refuz);
            // The body is copied into the request, which may still be running after this lambda
            // has returned.
            return Cantina::trimite(
                d, [&api, b = *body] { return Cantina::Api(api).produsSave(b); },
                [salvat](const json::object &r) {
                    // The server's record of the new product.
                    const json::object *p = jr::objectAt(r, "produs");
                    *salvat = p ? *p : r;
                });
        },
        yes);
    // The check given here returns nothing when the fields read well and the refusal's text
    // otherwise.
    auto saving = Cantina::salveazaInDialog(parent, d, yes, [typed]() -> std::optional<QString> {
        QString refuz;
        if (typed(&refuz))
            return std::nullopt;
        return refuz;
    });
    const bool saved = co_await std::move(saving);
    // A cancelled dialog ends here; `salvat` is read only after a confirmed save.
    if (!saved)
        co_return std::nullopt;
    co_return *salvat;
}

} // namespace

namespace {

// The product search: typing redraws the rows at once and asks the server after a pause. A row's
// key is its index in m_results, or -1 for the row that adds the typed text as a new product. A
// new product ends the sheet just as a chosen one does.
class ProdusSheet : public SearchSheet {
public:
    ProdusSheet(AppContext &ctx, QWidget *parent)
        : SearchSheet(parent, QStringLiteral("cantinaProdusPicker"), QStringLiteral("Caută produs"))
        , m_ctx(ctx)
        , m_message(sheetMessage(this))
    {
        connect(this, &SearchSheet::queryChanged, this, [this](const QString &q) { _onChanged(q); });
        connect(this, &SearchSheet::chosen, this, [this](const QVariant &key) {
            const int i = key.toInt();
            if (i == -1) {
                if (!m_saving)
                    _adauga();
            } else if (i >= 0 && i < m_results.size()) {
                *m_out = m_results.at(i);
                accept();
            }
        });
        // A search still waiting in the timer is dropped when the sheet closes, so no request
        // starts for a finished dialog.
        connect(this, &QDialog::finished, this, [this] { m_timer.cancel(); });
        // The first search skips the pause, with the query still empty.
        _cauta();
    }
    std::shared_ptr<std::optional<json::object>> m_out = std::make_shared<std::optional<json::object>>();

private:
    void _onChanged(const QString &q)
    {
        // Stored before arata(), which builds the add row from it. Until the new answer comes, the
        // rows are those of the previous search.
        m_query = q;
        arata(); // the add row follows the text at once
        m_timer.start([this] { _cauta(); });
    }
    QCoro::Task<> _cauta()
    {
        setBusy(true);
        // A copy, since the text can change while the request is on its way.
        const QString q = m_query;
        auto request = Cantina::request(this, &m_gen, [&api = m_ctx.api(), q] { return Cantina::Api(api).produse(q); });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        setBusy(m_saving);
        if (r->ok()) {
            m_results = jr::objects(*r->value);
            arata();
        }
    }
    // Opens the new product dialog over the sheet. After "Anulează" the sheet stays as it was;
    // after a save the server's record becomes the choice.
    QCoro::Task<> _adauga()
    {
        // The wait lasts as long as the user keeps the dialog open, and the sheet may go in the
        // meantime, so it is tested before its members are used.
        QPointer<ProdusSheet> self(this);
        auto asking = produsNou(this, m_ctx, m_query);
        const std::optional<json::object> nou = co_await std::move(asking);
        if (!self || !nou)
            co_return;
        *m_out = *nou;
        accept();
    }
    void arata()
    {
        clearRows();
        // The add row is offered when no listed product has exactly the typed name, letter case
        // aside. With "Ciorbă" listed, "ciorbă" hides the row and "cior" shows it.
        bool exista = false;
        for (const json::object &p : m_results)
            exista = exista || jr::text(p, "denumire").compare(m_query, Qt::CaseInsensitive) == 0;
        if (!m_query.isEmpty() && !exista)
            addRow(Icons::icon(QStringLiteral("cantinaAdd"), AppTheme::success, 22),
                   QStringLiteral("Adaugă „") + m_query + QStringLiteral("\" ca produs nou"), QString(), -1, !m_saving);
        for (int i = 0; i < m_results.size(); ++i) {
            const json::object &p = m_results.at(i);
            // A price that cannot be read from the record is shown as 0.
            QString sub = Cantina::bani(Cantina::sumaServer(p, "pret").value_or(0)) + QStringLiteral(" RON");
            if (const QString um = jr::text(p, "um"); !um.isEmpty())
                sub += QStringLiteral(" / ") + um;
            // With the unit "kg" and the rate 21 the line ends in "RON / kg · TVA 21%"; without a
            // unit the slash is left out as well.
            sub += QStringLiteral(" · TVA ") + jr::text(p, "cota_tva") + QLatin1Char('%');
            addRow(Icons::icon(QStringLiteral("cantinaRestaurant"), AppTheme::primary, 22), dash(jr::text(p, "denumire")), sub, i);
        }
    }
    AppContext &m_ctx;
    MessageBar *m_message;
    QList<json::object> m_results;
    QString m_query;
    bool m_saving = false;
    RequestGeneration m_gen;
    DebounceTimer m_timer{300};
};

// The bank search. The names are loaded once and filtered here as the user types. A bank that is
// not listed can be requested from the administrator, which closes the sheet without a choice.
class BancaSheet : public SearchSheet {
public:
    BancaSheet(AppContext &ctx, QWidget *parent, MessageBar *caller)
        : SearchSheet(parent, QStringLiteral("cantinaBancaPicker"), QStringLiteral("Caută banca"))
        , m_ctx(ctx)
        , m_message(sheetMessage(this))
        , m_caller(caller)
    {
        // The filter is local: no request, no pause.
        connect(this, &SearchSheet::queryChanged, this, [this](const QString &q) {
            m_filtru = q;
            arata();
        });
        connect(this, &SearchSheet::chosen, this, [this](const QVariant &key) {
            const int i = key.toInt();
            // The request row has the key -1, which is no index into m_banci. The flag keeps a
            // second request from starting while one is being sent.
            if (i == -1) {
                if (!m_sending)
                    _cerere();
            } else if (i >= 0 && i < m_banci.size()) {
                *m_out = m_banci.at(i);
                accept();
            }
        });
        _load();
    }
    std::shared_ptr<std::optional<QString>> m_out = std::make_shared<std::optional<QString>>();

private:
    QCoro::Task<> _load()
    {
        setBusy(true);
        // No generation is passed because nothing can overtake this request: it runs once, from
        // the constructor.
        auto request = Cantina::request(this, nullptr, [&api = m_ctx.api()] { return Cantina::Api(api).banci(); });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        setBusy(false);
        if (r->ok()) {
            // The names are appended to m_banci, so a second call would list each bank twice.
            for (const json::object &b : jr::objects(*r->value))
                m_banci << jr::text(b, "banca");
        }
        // Drawn after a failure too, so a bank typed meanwhile still gets its request row.
        arata();
    }
    QCoro::Task<> _cerere()
    {
        // Kept apart from m_filtru, which the user can go on editing; the confirmation must name
        // the bank that was sent.
        const QString banca = m_filtru;
        m_sending = true;
        setBusy(true);
        // Redrawn after m_sending is set, so the request row shows as disabled during the request.
        arata();
        auto request = Cantina::request(this, nullptr,
                                        [&api = m_ctx.api(), banca] { return Cantina::Api(api).bancaCerere(banca); });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        // Cleared before the redraw, so that after a failure the row is enabled and the request
        // can be repeated.
        m_sending = false;
        setBusy(false);
        arata();
        if (r->ok()) {
            // The sheet is about to close, so the confirmation goes to the caller's bar, if there
            // is one and it still exists. A failure is shown in the sheet's own bar, which stays
            // open.
            if (m_caller)
                m_caller->showSuccess(QStringLiteral("Cerere trimisă administratorului pentru „") + banca
                                      + QStringLiteral("\". Vei putea alege banca după validare."));
            // Rejecting leaves m_out empty: a requested bank is not a chosen one.
            reject();
        } else {
            m_message->showError(r->failure);
        }
    }
    void arata()
    {
        clearRows();
        // Compared with the full list and not with the filtered rows, ignoring letter case. A part
        // of a listed name therefore still offers the request row.
        bool exact = false;
        for (const QString &b : m_banci)
            exact = exact || b.compare(m_filtru, Qt::CaseInsensitive) == 0;
        if (!m_filtru.isEmpty() && !exact)
            addRow(Icons::icon(QStringLiteral("cantinaMail"), AppTheme::primary, 22),
                   QStringLiteral("Solicită banca „") + m_filtru + QLatin1Char('"'),
                   QStringLiteral("Se trimite o cerere administratorului (verifică și adaugă)."), -1, !m_sending);
        const QString f = m_filtru.toLower();
        for (int i = 0; i < m_banci.size(); ++i) {
            // The key is the index in m_banci and not the place on screen: if the filter leaves
            // the banks 4 and 9, their rows carry 4 and 9.
            if (f.isEmpty() || m_banci.at(i).toLower().contains(f))
                addRow(Icons::icon(QStringLiteral("cantinaBank"), AppTheme::primary, 22), dash(m_banci.at(i)), QString(), i);
        }
    }
    AppContext &m_ctx;
    MessageBar *m_message;
    // This bar belongs to the screen that opened the sheet and may go first, hence the QPointer;
    // m_message sits in the sheet's own layout.
    QPointer<MessageBar> m_caller;
    QStringList m_banci;
    QString m_filtru;
    bool m_sending = false;
};

} // namespace

// The result may be a listed product or one just created in the sheet; the caller gets a record
// either way, and nothing if the sheet was closed.
QCoro::Task<std::optional<json::object>> CantinaProdusPicker::alege(AppContext &ctx, QWidget *parent)
{
    auto *sheet = new ProdusSheet(ctx, parent);
    auto out = sheet->m_out;
    auto waiting = Cantina::awaitDialog(sheet);
    co_await std::move(waiting);
    co_return *out;
}

// An empty result covers two cases, a closed sheet and a request sent to the administrator;
// `message` receives the confirmation of the second.
QCoro::Task<std::optional<QString>> CantinaBancaPicker::alege(AppContext &ctx, QWidget *parent, MessageBar *message)
{
    auto *sheet = new BancaSheet(ctx, parent, message);
    auto out = sheet->m_out;
    auto waiting = Cantina::awaitDialog(sheet);
    co_await std::move(waiting);
    co_return *out;
}
