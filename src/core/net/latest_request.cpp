// The failure texts of the guarded request.
#include "core/net/latest_request.h"

namespace LatestRequest {

QString failureText(std::exception_ptr e, Texts texts)
{
    if (texts == Texts::Stripped)
        return errorMessage(e);
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const ApiException &a) {
        return a.toString();
    } catch (const std::exception &ex) {
        return errorMessage(ex);
    } catch (...) {}
    // Reached when the pointer is null, since rethrowing a null one is undefined, and when the
    // thrown object matches neither type above; both get this generic text.
    return QStringLiteral("Eroare necunoscută");
}

} // namespace LatestRequest
