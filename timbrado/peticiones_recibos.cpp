#include "timbrado/peticiones_recibos.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <algorithm>

namespace cardo {

namespace {

const QString kFinLinea = QStringLiteral("\n\r");
const QString kFinLineaLista = QStringLiteral("\r\n");

QString prefijo(const QString &encabezado, const QString &periodo)
{
    return QStringLiteral("<PROCESS>") + kFinLinea + encabezado + QStringLiteral("<DATA>") + kFinLinea +
           periodo;
}

QString sufijo()
{
    return QStringLiteral("</PERIODO>") + kFinLinea + QStringLiteral("</DATA>") + kFinLinea +
           QStringLiteral("</PROCESS>") + kFinLinea;
}

QString lineaEmpleado(const EmpleadoRecibo &e, bool conCurp)
{
    return conCurp ? QStringLiteral("<NOMINA Numero=\"%1\" CURP=\"%2\" />")
                         .arg(e.numero)
                         .arg(e.curp.toHtmlEscaped())
                   : QStringLiteral("<NOMINA Numero=\"%1\" />").arg(e.numero);
}

// The list of employees desde..hasta (not included).
QString lista(const std::vector<EmpleadoRecibo> &empleados, std::size_t desde, std::size_t hasta,
              bool conCurp)
{
    QString texto = QStringLiteral("<NOMINAS>") + kFinLineaLista;
    for (std::size_t i = desde; i < hasta; ++i) {
        texto += lineaEmpleado(empleados[i], conCurp) + kFinLineaLista;
    }
    return texto + QStringLiteral("</NOMINAS>") + kFinLineaLista;
}

} // namespace

std::vector<EmpleadoRecibo> empleadosRecibos(ClientDataSet *empleados)
{
    std::vector<EmpleadoRecibo> lista;
    if (empleados == nullptr || !empleados->isActive()) {
        return lista;
    }
    Field &numero = empleados->field(QStringLiteral("Empleado"));
    Field &curp = empleados->field(QStringLiteral("CURP"));
    Field *grupo = empleados->findField(QStringLiteral("Grupo"));
    for (empleados->first(); !empleados->eof(); empleados->next()) {
        lista.push_back(
            {numero.asInteger(), curp.asString(), grupo != nullptr ? grupo->asString() : QString()});
    }
    return lista;
}

QString peticionPeriodoCancelar(const QString &encabezado, const QString &periodo,
                                const std::vector<EmpleadoRecibo> *empleados)
{
    QString texto = prefijo(encabezado, periodo);
    if (empleados != nullptr && !empleados->empty()) {
        texto += lista(*empleados, 0, empleados->size(), true);
    }
    return texto + sufijo();
}

PaquetesRecibos peticionesPeriodoRecibos(const QString &encabezado, const QString &periodo,
                                         const std::vector<EmpleadoRecibo> &empleados, int tipoPaquetes,
                                         int tamano, bool conCurp)
{
    PaquetesRecibos paquetes;
    const QString inicio = prefijo(encabezado, periodo);
    const QString fin = sufijo();
    const bool porGrupo = tipoPaquetes >= int(TipoPaquetesRecibos::Grupo);
    // A group package holds at most tamano - 1 employees; each holds at least one.
    const std::size_t maximo = std::size_t(std::max(1, porGrupo ? tamano - 1 : tamano));
    std::size_t i = 0;
    while (i < empleados.size()) {
        std::size_t hasta = std::min(empleados.size(), i + maximo);
        if (porGrupo) {
            const QString &grupo = empleados[i].grupo;
            std::size_t j = i + 1;
            while (j < hasta && empleados[j].grupo == grupo) {
                ++j;
            }
            hasta = j;
            paquetes.grupos << grupo;
        } else if (tipoPaquetes == int(TipoPaquetesRecibos::ConteoRango)) {
            paquetes.grupos
                << QStringLiteral("%1-%2").arg(empleados[i].numero).arg(empleados[hasta - 1].numero);
        } else {
            paquetes.grupos << QString();
        }
        paquetes.peticiones << inicio + lista(empleados, i, hasta, conCurp) + fin;
        i = hasta;
    }
    return paquetes;
}

} // namespace cardo
