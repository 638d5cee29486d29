#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the report data dictionary module: the dictionary's entities, fields, relations,
// default data, modules, value lists and classifications; a group's rights on classifications and
// entities; formula and SQL checks; the report catalogue, a report's definition and items,
// favourites, journal definitions, templates, and the employee photos and documents that reports
// write to disk. Empresa is a company record. The reads return data packets, the writes the
// reconcile packet of the rejected rows with their number in errorCount, which goes out with the
// caller's value. A formula or query that does not pass is no failure: the checks answer false
// with the server's text in their text parameter.
class APIClienteReporteadorDD final : public APICliente
{
public:
    static APIClienteReporteadorDD &getSingleton();

    // ---- Reading operations and actions ----
    OleVariant getListaFunciones(const OleVariant &empresa) const;
    OleVariant getListaGlobal(const OleVariant &empresa) const;
    OleVariant getDiccionario(const OleVariant &empresa, bool lverConfidencial, const QString &filtro) const;
    OleVariant getListaClasifi(const OleVariant &empresa) const;
    OleVariant getTablasPorClasifi(const OleVariant &empresa, int clasifi) const;
    OleVariant getRelaciones(const OleVariant &empresa, int entidad) const;
    OleVariant camposPorTabla(const OleVariant &empresa, int entidad) const;
    OleVariant getDerechosClasifi(const OleVariant &empresa, int grupo) const;
    OleVariant getDatosDefault(const OleVariant &empresa, int entidad) const;
    OleVariant getDerechosEntidades(const OleVariant &empresa, int grupo) const;
    OleVariant getListasFijas(const OleVariant &empresa) const;
    OleVariant entidadesPorModulo(const OleVariant &empresa) const;
    OleVariant getModulos(const OleVariant &empresa) const;
    OleVariant getListasFijasValores(const OleVariant &empresa) const;
    OleVariant getEntidades(const OleVariant &empresa) const;
    OleVariant getReportes(const OleVariant &empresa, int iClasifActivo, int iFavoritos, int iSuscripciones,
                           const QString &sClasificaciones, bool lverConfidencial) const;
    OleVariant getLookUpReportes(const OleVariant &empresa, bool lverConfidencial) const;
    OleVariant getEscogeReporte(const OleVariant &empresa, int entidad, int tipo,
                                bool lverConfidencial) const;
    OleVariant campoRepFiltros(const OleVariant &empresa, int reporte) const;
    OleVariant borraReporte(const OleVariant &empresa, int iReporte) const;
    OleVariant borraFavoritos(const OleVariant &empresa, int iReporte) const;
    // A report template or a logo image by file name; the only operation without a company.
    OleVariant getPlantilla(const QString &nombre) const;
    OleVariant getFoto(const OleVariant &empresa, int empleado, const QString &tipo) const;
    OleVariant getReportesTodos(const OleVariant &empresa, const QString &sClasificaciones,
                                bool lVerConfidencial) const;

    // ---- Writing operations ----
    OleVariant grabaDiccion(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaAccesosEntidad(const OleVariant &empresa, int grupo, const OleVariant &delta,
                                   int &errorCount) const;
    OleVariant grabaAccesosClasifi(const OleVariant &empresa, int grupo, const OleVariant &delta,
                                   int &errorCount) const;
    // iReporte goes out as the report's number and comes back as the one the server keeps it under.
    OleVariant grabaReporte(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oCampoRep,
                            int &errorCount, int &iReporte) const;
    OleVariant grabaPoliza(const OleVariant &empresa, const OleVariant &delta, const OleVariant &campoRep,
                           int &errorCount, int &iReporte) const;

    // ---- Other operations ----
    // The formula text that comes back replaces the caller's.
    bool pruebaFormula(const OleVariant &empresa, const OleVariant &parametros, QString &formula, int entidad,
                       const OleVariant &paramsRep) const;
    OleVariant getTablaGenerica(const OleVariant &empresa, int entidad, QString &sDatosLookup) const;
    // campoRep receives the report's items.
    OleVariant getEditReportes(const OleVariant &empresa, int iReporte, OleVariant &campoRep) const;
    int agregaFavoritos(const OleVariant &empresa, int iReporte) const;
    // error is cleared before the call and receives the server's text.
    OleVariant generaSQL(const OleVariant &empresa, OleVariant &agenteSQL, OleVariant &parametros,
                         QString &error) const;
    // error and the answer are read before agenteSQL.
    bool evaluaParam(const OleVariant &empresa, OleVariant &agenteSQL, const OleVariant &parametros,
                     QString &error) const;
    QString directorioPlantillas(const OleVariant &empresa) const;
    bool sqlValido(const OleVariant &empresa, const QString &formula, int entidad, QString &msgError) const;
    // extension receives the document's file extension.
    OleVariant getDocumento(const OleVariant &empresa, int empleado, const QString &tipo,
                            QString &extension) const;

private:
    APIClienteReporteadorDD()
        : APICliente(ServerModule::ReporteadorDD)
    {}
};

} // namespace cardo
