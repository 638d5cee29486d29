#include "reportes/forma_registro.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/tipo_entidad.h"

namespace cardo {

namespace {

enum class Literal { Texto, Fecha, Comillas };

struct CampoLlave final
{
    const char *campo;
    Literal literal;
};

struct EntidadLlave final
{
    int entidad;
    const char *tabla;
    std::initializer_list<CampoLlave> campos;
};

const EntidadLlave kLlaves[] = {
    {entidad::kEmpleados, "COLABORA", {{"CB_CODIGO", Literal::Texto}}},
    {entidad::kConceptos, "CONCEPTO", {{"CO_NUMERO", Literal::Texto}}},
    {entidad::kIncapacidades, "INCAPACI", {{"CB_CODIGO", Literal::Texto}, {"IN_FEC_INI", Literal::Fecha}}},
    {entidad::kKardex,
     "KARDEX",
     {{"CB_CODIGO", Literal::Texto}, {"CB_FECHA", Literal::Fecha}, {"CB_TIPO", Literal::Comillas}}},
    {entidad::kPermisos, "PERMISO", {{"CB_CODIGO", Literal::Texto}, {"PM_FEC_INI", Literal::Fecha}}},
    {entidad::kVacaciones,
     "VACACION",
     {{"CB_CODIGO", Literal::Texto}, {"VA_FEC_INI", Literal::Fecha}, {"VA_TIPO", Literal::Texto}}},
    {89,
     "TMPBALAN",
     {{"PE_YEAR", Literal::Texto},
      {"PE_TIPO", Literal::Texto},
      {"PE_NUMERO", Literal::Texto},
      {"CB_CODIGO", Literal::Texto}}},
    {170,
     "CONSULTA",
     {{"EX_CODIGO", Literal::Texto}, {"CN_FECHA", Literal::Fecha}, {"CN_TIPO", Literal::Comillas}}},
};

// A plain value goes in as it is only when it is a number; anything else, the empty value
// included, becomes a quoted literal, so that no value can change the condition.
QString literalPlano(const QString &valor)
{
    bool numero = false;
    valor.toDouble(&numero);
    return numero && !valor.trimmed().isEmpty() ? valor.trimmed() : agregaApostrofes(valor);
}

} // namespace

LlaveRegistro llavesFormaRegistro(int entidad, const ClientDataSet &dataSet)
{
    LlaveRegistro llave;
    for (const EntidadLlave &e : kLlaves) {
        if (e.entidad != entidad) {
            continue;
        }
        for (const CampoLlave &c : e.campos) {
            const Field &f = dataSet.field(QString::fromLatin1(c.campo));
            llave.campos << QString::fromLatin1(e.tabla) + QLatin1Char('.') + QString::fromLatin1(c.campo);
            switch (c.literal) {
            case Literal::Texto:
                llave.valores << literalPlano(f.asString());
                break;
            case Literal::Fecha:
                llave.valores << fechaComillasSQL(f.asDateTime());
                break;
            case Literal::Comillas:
                llave.valores << agregaApostrofes(f.asString());
                break;
            }
        }
    }
    return llave;
}

QString filtroFormaRegistro(const LlaveRegistro &llave)
{
    QString filtro;
    for (int i = 0; i < llave.campos.size() && i < llave.valores.size(); ++i) {
        if (!filtro.isEmpty()) {
            filtro += QStringLiteral(" AND ");
        }
        filtro += llave.campos.at(i) + QLatin1Char('=') + llave.valores.at(i);
    }
    return filtro;
}

LlaveRegistro llaveParaImprimir(int entidad, const ClientDataSet &dataSet)
{
    if (!dataSet.isActive() || dataSet.isEmpty()) {
        throw Error(QStringLiteral("No Hay Datos para Imprimir"));
    }
    return llavesFormaRegistro(entidad, dataSet);
}

} // namespace cardo
