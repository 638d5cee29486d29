#include "server_api/recursos/cuentas_grabado.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <vector>

namespace cardo {

QString CuentasGrabado::campoAnterior(const QString &campo)
{
    static const struct
    {
        const char *campo;
        const char *anterior;
    } kCuentasAnteriores[] = {
        {"CB_BAN_ELE", "BANCAOLD"},
        {"CB_CTA_VAL", "CTAVALOLD"},
        {"CB_CTA_GAS", "CTAGASOLD"},
    };
    for (const auto &c : kCuentasAnteriores) {
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(c.anterior);
        }
    }
    throw Error(
        QString::fromUtf8("\"%1\" no es un campo de cuenta de las capturas de cuentas").arg(campo.left(40)));
}

int CuentasGrabado::preparaDelta(ClientDataSet &grid, const QString &campo)
{
    const QString anterior = campoAnterior(campo);
    if (grid.findField(campo) == nullptr || grid.findField(anterior) == nullptr) {
        throw Error(QString::fromUtf8("La captura no tiene los campos %1 y %2").arg(campo, anterior));
    }
    if (grid.isEditing()) {
        grid.post();
    }
    if (grid.changeCount() == 0) {
        return 0;
    }
    const ClientDataSet::ControlsDisabled quiet(grid);
    const bool habiaRenglon = !grid.isEmpty();
    const RecordId actual = habiaRenglon ? grid.bookmark() : kNoRecord;
    std::vector<RecordId> iguales;
    for (grid.first(); !grid.eof(); grid.next()) {
        if (grid.field(campo).asString() == grid.field(anterior).asString()) {
            iguales.push_back(grid.bookmark());
        }
    }
    const int revertidos = grid.revertRecords(iguales);
    if (habiaRenglon && grid.bookmarkValid(actual)) {
        grid.gotoBookmark(actual);
    } else {
        grid.first();
    }
    return revertidos;
}

std::optional<OleVariant> CuentasGrabado::graba(const APIClienteRecursos &recursos, const OleVariant &empresa,
                                                ClientDataSet &grid, const QString &campo, int &errorCount)
{
    preparaDelta(grid, campo);
    errorCount = 0;
    if (grid.changeCount() == 0) {
        return std::nullopt;
    }
    return recursos.grabaBancaElectronica(empresa, OleVariant::fromByteArray(grid.delta()), errorCount,
                                          campo.toUpper());
}

} // namespace cardo
