#include "shell/formas_sistema.h"

#include "foundation/widgets/vela_dialogo.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "session/dm_cliente.h"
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
    DmCliente &cliente = dm.cliente();
    ContextoPresupuestos presupuestos;
    presupuestos.yearDefault = [&cliente] { return cliente.yearDefault(); };
    presupuestos.hayNominaMensual = [&cliente] {
        VelaLookupDataSet &tipos = cliente.cdsTPeriodos();
        tipos.conectar();
        const int actual = tipos.recNo();
        bool hay = false;
        for (tipos.first(); !tipos.eof() && !hay; tipos.next()) {
            hay = tipos.field(QStringLiteral("TP_CLAS")).asInteger() == int(ClasifiPeriodo::tpMensual) &&
                  !tipos.field(QStringLiteral("TP_DESCRIP")).asString().trimmed().isEmpty();
        }
        if (actual > 0) {
            tipos.setRecNo(actual);
        }
        return hay;
    };
    registraAsistentesBasesDatos(dm.asistentes(), dm.dmSistema(), std::move(presupuestos));
}

void liberaFormasSistema(DataModules &dm)
{
    dm.dmSistema().setAvisaCambio({});
    dm.dmSistema().setAbreEdicion({});
}

} // namespace cardo
