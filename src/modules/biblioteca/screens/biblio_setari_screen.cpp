// The library settings page.
#include "modules/biblioteca/screens/biblio_setari_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Builds the settings form from the table Biblio::setari(), fills it from the server and sends it
// back as one body. m_fields holds one input per table row in the same order, so loading, reading
// and saving match values to settings by position alone. The constructor creates the inputs first,
// wraps them in a status view and then starts _load(). That view shows the form after a successful
// read and otherwise offers a retry. _save() gives up while a load or another save is under way,
// and m_stored keeps the texts that later edits are compared with.
BiblioSetariScreen::BiblioSetariScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibSetariScreen"), QStringLiteral("Setări bibliotecă"));
    m_message = page.message;

    QVBoxLayout *cl = nullptr;
    auto *scroll = centredColumn(&cl, 520, {0, 8, 0, 24}, 6);

    const QList<Biblio::Setare> &setari = Biblio::setari();
    for (int i = 0; i < setari.size(); ++i) {
        const Biblio::Setare &s = setari.at(i);
        // The templates' explanation is tied to position 8, so it stands above the ninth setting.
        // Inserting or moving rows in Biblio::setari() before that point means changing this
        // number too.
        if (i == 8) {
            QLabel *note = plainLabel(QStringLiteral("Șabloane alerte email (lasă gol = text implicit). "
                                                     "Placeholdere: {nume} {titlu} {scadenta} {zile} {bibliotecar}"),
                                      AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("bibSetariNota"));
            note->setWordWrap(true);
            cl->addSpacing(8);
            cl->addWidget(note);
        }
        QLabel *label = plainLabel(s.label, QString(), QString());
        AppTheme::setRole(label, "fieldLabel");
        cl->addWidget(label);
        QWidget *field;
        if (s.multiLinie) {
            auto *p = new QPlainTextEdit;
            // The height follows the font: with a line spacing of 20 the box may range from 56 to
            // 96 pixels, two to four lines plus 16 for the frame and margins.
            const int line = QFontMetrics(p->font()).lineSpacing();
            p->setMinimumHeight(line * 2 + 16);
            p->setMaximumHeight(line * 4 + 16);
            field = p;
        } else {
            auto *e = new QLineEdit;
            if (s.intreg)
                e->setInputMethodHints(Qt::ImhDigitsOnly);
            field = e;
        }
        field->setObjectName(QStringLiteral("bibSetare_") + QString::fromLatin1(s.key));
        label->setBuddy(field);
        cl->addWidget(field);
        m_fields.append(field);
    }
    m_save = new QPushButton(QStringLiteral("Salvează setările"));
    m_save->setObjectName(QStringLiteral("bibSetariSave"));
    m_save->setIcon(Icons::icon(QStringLiteral("bibSave"), Qt::white, 18));
    m_save->setMinimumHeight(40);
    m_spinner = new Spinner(16, Qt::white, m_save);
    m_spinner->move(14, 12);
    m_spinner->hide();
    connect(m_save, &QPushButton::clicked, this, [this] { _save(); });
    cl->addSpacing(8);
    cl->addWidget(m_save);
    cl->addStretch();

    m_status = new StatusView(scroll);
    m_status->setObjectName(QStringLiteral("bibSetariStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _load(); });
    page.body->addWidget(m_status, 1);
    _load();
}

// Returns the contents in m_fields order, which is the order Biblio::setariBody() receives them
// in. A widget of a third kind would add no entry and shift the ones after it, so a new input type
// needs its own branch here and in _load().
QStringList BiblioSetariScreen::texts() const
{
    QStringList t;
    for (QWidget *w : m_fields) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            t << e->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            t << p->toPlainText();
    }
    return t;
}

QCoro::Task<> BiblioSetariScreen::_load()
{
    m_loading = true;
    m_status->showLoading();
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api()] { return Biblioteca::Api(api).setari(); });
    const auto r = co_await std::move(get);
    // With no result nothing more is touched, and m_loading stays set, which keeps _save()
    // blocked.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        // Empty fields would be saved over the stored settings: no form until they are read.
        m_status->showError(r->failure);
        co_return;
    }
    const QList<Biblio::Setare> &setari = Biblio::setari();
    for (int i = 0; i < setari.size(); ++i) {
        const QString t = jr::text(*r->value, setari.at(i).key);
        if (auto *e = qobject_cast<QLineEdit *>(m_fields.at(i)))
            e->setText(t);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(m_fields.at(i)))
            p->setPlainText(t);
    }
    // The baseline is read back from the widgets and not taken from the reply, so any change a
    // widget makes to the text it is given does not count as an edit.
    m_stored = texts();
    m_status->showContent();
    m_fields.first()->setFocus();
}

QCoro::Task<> BiblioSetariScreen::_save()
{
    if (m_saving || m_loading)
        co_return;
    // The texts are checked before the saving state begins, so a rejected value leaves the button
    // enabled and needs nothing undone.
    const Biblio::SetariBody b = Biblio::setariBody(texts());
    if (!b.body) {
        m_message->showError(b.eroare);
        co_return;
    }
    m_saving = true;
    m_save->setEnabled(false);
    m_save->setIcon(QIcon());
    m_spinner->show();
    // Taken before the wait. Text typed while the request runs is not in this list, so it still
    // differs from m_stored afterwards and counts as unsaved.
    const QStringList sent = texts();
    const json::object body = *b.body;
    auto set = Biblio::request(this, nullptr, [&api = m_ctx.api(), body] { return Biblioteca::Api(api).setariSet(body); });
    const auto r = co_await std::move(set);
    if (!r)
        co_return;
    if (r->ok()) {
        m_stored = sent;
        m_message->showSuccess(QStringLiteral("Setări salvate."), 4000);
    } else
        m_message->showError(r->failure);
    m_saving = false;
    m_save->setEnabled(true);
    m_save->setIcon(Icons::icon(QStringLiteral("bibSave"), Qt::white, 18));
    m_spinner->hide();
}
