#include "ui/search/diccionario_busqueda.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "reportes/campo_master.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

#include <QStringList>

namespace cardo {

static void dbCarga(ClientDataSet &destino, const OleVariant &datos)
{
    if (!datos.isByteArray()) {
        throw Error(QString::fromUtf8("Los datos del diccionario que envió el servidor no son válidos"));
    }
    destino.setData(datos.toByteArray());
}

DiccionarioBusqueda::DiccionarioBusqueda(OleVariant empresa)
    : m_empresa(std::move(empresa))
{}

QList<int> DiccionarioBusqueda::entidades(int entidad, bool conRelaciones) const
{
    QList<int> codigos{entidad};
    if (!conRelaciones) {
        return codigos;
    }
    ClientDataSet relaciones;
    dbCarga(relaciones, APIClienteReporteadorDD::getSingleton().getRelaciones(m_empresa, entidad));
    for (relaciones.first(); !relaciones.eof(); relaciones.next()) {
        const int otra = relaciones.field(QStringLiteral("RL_ENTIDAD")).asInteger();
        if (!codigos.contains(otra)) {
            codigos.append(otra);
        }
    }
    return codigos;
}

QList<std::pair<int, QString>> DiccionarioBusqueda::listaTablas(int entidad, bool, bool conRelaciones) const
{
    const QList<int> codigos = entidades(entidad, conRelaciones);
    ClientDataSet todas;
    dbCarga(todas, APIClienteReporteadorDD::getSingleton().getEntidades(m_empresa));
    QList<std::pair<int, QString>> lineas;
    for (const int codigo : codigos) {
        if (todas.locate(QStringLiteral("EN_CODIGO"), QVariant(codigo))) {
            lineas.append({codigo, todas.field(QStringLiteral("EN_TABLA")).asString() + QStringLiteral(": ") +
                                       todas.field(QStringLiteral("EN_TITULO")).asString()});
        }
    }
    return lineas;
}

QString DiccionarioBusqueda::condicionBusqueda(const QList<int> &entidades, const QString &texto,
                                               bool porNombre)
{
    QStringList codigos;
    for (const int codigo : entidades) {
        codigos.append(QString::number(codigo));
    }
    const QString t = texto.trimmed().toUpper();
    const QString patron = porNombre ? t + QLatin1Char('%') : QLatin1Char('%') + t + QLatin1Char('%');
    return QStringLiteral("EN_CODIGO IN (%1) AND UPPER(%2) LIKE %3")
        .arg(codigos.join(QLatin1Char(',')),
             porNombre ? QStringLiteral("AT_CAMPO") : QStringLiteral("AT_TITULO"), agregaApostrofes(patron));
}

void DiccionarioBusqueda::buscarCampo(int entidad, const QString &texto, bool porNombre, bool,
                                      bool conRelaciones, ClientDataSet &destino) const
{
    const QString condicion = condicionBusqueda(entidades(entidad, conRelaciones), texto, porNombre);
    dbCarga(destino, APIClienteReporteadorDD::getSingleton().getDiccionario(m_empresa, false, condicion));
}

void DiccionarioBusqueda::datosTabla(int entidad, bool, bool descripciones, ClientDataSet &destino) const
{
    dbCarga(destino, APIClienteReporteadorDD::getSingleton().camposPorTabla(m_empresa, entidad));
    if (descripciones) {
        destino.setFilter(QStringLiteral("AT_ENTIDAD > 0 OR AT_LISTA > 0"));
        destino.setFiltered(true);
    }
}

DiccionRecord DiccionarioBusqueda::llenaDiccionRecord(const ClientDataSet &fila, const QString &tabla)
{
    DiccionRecord r = cardo::llenaDiccionRecord(fila);
    if (fila.findField(QStringLiteral("EN_TABLA")) == nullptr) {
        r.tabla = tabla;
    }
    if (r.tcorto.isEmpty()) {
        r.tcorto = r.titulo;
    }
    return r;
}

} // namespace cardo
