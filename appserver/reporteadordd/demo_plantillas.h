#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's report templates and logo: "DEFAULT.QR2" (the listing template), a form
// ("CONSTANCIA.QR2"), a label ("ETIQUETA.QR2") and "LOGO.BMP".
class DemoPlantillas final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
