#include "shell/formas_sistema.h"

#include "foundation/widgets/vela_dialogo.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/asistentes_bases_datos.h"

#include <QHash>

namespace cardo {

namespace {

QHash<QString, std::function<void()>> &formasSistemaEdiciones()
{
    static QHash<QString, std::function<void()>> ediciones;
    return ediciones;
}

} // namespace

void registraEdicionSistema(const QString &clase, std::function<void()> abre)
{
    formasSistemaEdiciones().insert(clase, std::move(abre));
}

void registraFormasSistema(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    dm.dmSistema().setAvisaCambio(std::move(avisaCambio));
    dm.dmSistema().setAbreEdicion([](const QString &clase) {
        const auto abre = formasSistemaEdiciones().constFind(clase);
        if (abre == formasSistemaEdiciones().cend() || !*abre) {
            dialogoInformacion(QStringLiteral("CARDO"), QStringLiteral("Esta opción no ha sido implementada"),
                               0);
            return;
        }
        (*abre)();
    });
    registraAsistentesBasesDatos(dm.asistentes(), dm.dmSistema());
}

void liberaFormasSistema(DataModules &dm)
{
    dm.dmSistema().setAvisaCambio({});
    dm.dmSistema().setAbreEdicion({});
}

} // namespace cardo
