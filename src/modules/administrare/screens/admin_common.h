#pragma once
// What the catalogue administration's screens share: the session's platform
// client (none while nobody of the secretariat is signed in, so a guarded
// request sends nothing and says "Sesiune expirată."), the line icons only
// they draw, and the small pieces of their pages.
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class AppContext;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace Admin {

std::shared_ptr<const ApiService> api(AppContext &ctx);

// A request of the session for `owner`, latest wins on `gen` (null for writes).
// The platform client is the context's own (not const); the guard hands the
// session's service on as const, so the call gets it back as it is.
template<typename Call>
auto request(QObject *owner, RequestGeneration *gen, AppContext &ctx, Call call,
             LatestRequest::Texts texts = LatestRequest::Texts::KeepPrefix)
{
    return LatestRequest::guard(
        owner, gen, api(ctx), [call = std::move(call)](const ApiService &s) { return call(const_cast<ApiService &>(s)); }, texts);
}

void addIcons();

// An outlined button with an icon.
QPushButton *outlinedButton(const QString &icon, const QColor &color, const QString &text, const QString &objectName);
// A dialog whose fields scroll: the scroll area as tall as its fields, at
// most `maxHeight` (the dialog fits 800 x 600).
void fitScrollingDialog(QDialog *dialog, int maxHeight = 420);
// The thin line between rows.
QWidget *rowDivider();

// A dialog of fields that asks before it closes unsaved with something
// changed since it was shown (its text fields, drop-downs and check boxes).
class EditDialog : public QDialog, public UnsavedChanges {
public:
    using QDialog::QDialog;
    bool hasUnsavedChanges() const override { return m_shown && fields() != m_opened; }
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QStringList fields() const;
    QStringList m_opened;
    bool m_shown = false;
};

} // namespace Admin
