#pragma once
// The secretariat's entry to the competence certificates: one card per
// certificate category, in the fixed order. "Competențe profesionale" opens
// the professional-certificate register; the two others open the
// competence-certificate register with their category's id. Reads no
// state, so it opens without a selected school year.
#include <QWidget>

class AppContext;

namespace Overprint {
struct CertCategorie;
}

class CertCompetenteHubScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/certificate-competente");
    static inline const QString atestatKey = QStringLiteral("atestat");
    static inline const QString listaKey = QStringLiteral("cert_lista");

    explicit CertCompetenteHubScreen(AppContext &ctx, QWidget *parent = nullptr);

    // What a tap on the category's card does.
    static void deschide(const Overprint::CertCategorie &c);
};
