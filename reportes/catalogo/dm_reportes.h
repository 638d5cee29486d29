#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "reportes/motor/reporte_forma.h"

#include <QObject>
#include <QString>

#include <functional>

namespace cardo {

class VelaParams;

// What the report data module reads of the session and the settings.
struct ContextoReportes final
{
    std::function<OleVariant()> empresa;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The name of a user, for the "Modificó" column of the report lists.
    std::function<QString(int usuario)> nombreUsuario;
    // The templates folder (with its separator), or empty.
    std::function<QString()> dirPlantillas;
    // Every active value of the session, as the report runs send them.
    std::function<void(VelaParams &)> cargaActivosTodos;
    // Opens a report in the editor of its kind, read-only when asked; unset while this program has
    // no report editors.
    std::function<void(int reporte, TipoReporte tipo, bool soloLectura)> editaReporte;
};

// The report data module: the report choosers' list of one entity and kind, and printing the
// chosen form report for one record. The list shows the confidential reports only when the
// session may see confidential data; the server applies the same rule.
class DmReportes final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDerechoVerConfidencial = 268;

    explicit DmReportes(ContextoReportes contexto, QObject *parent = nullptr);
    ~DmReportes() override;

    ContextoReportes &contexto() { return m_contexto; }

    // The reports of entidadReporte() of kind tipoReporte(): RE_CODIGO, RE_NOMBRE, RE_FECHA, RE_TIPO
    // (shown as its kind's text), US_DESCRIP (the name of US_CODIGO), RE_REPORTE (the template).
    // modificar() opens the current report read-only in the editor of its kind.
    VelaClientDataSet &cdsEscogeReporte() { return m_escogeReporte; }
    int entidadReporte() const { return m_entidadReporte; }
    TipoReporte tipoReporte() const { return m_tipoReporte; }
    void setEntidadReporte(int entidad) { m_entidadReporte = entidad; }
    void setTipoReporte(TipoReporte tipo) { m_tipoReporte = tipo; }

    // The session may see confidential data (right 268).
    bool verConfidencial() const;

    // Prints the report on the current row of cdsEscogeReporte as a form with the condition
    // (the record's key) as its only filter, to the preview; an empty condition prints the forms
    // of every row. A report without rows for it shows
    // "No Hay Registros que Cumplan con los Filtros Especificados"; false after any message.
    bool imprimeUnaForma(const QString &filtro);

    // Templates and logos asked of the server when they are not in the templates folder.
    FuentePlantillas fuentePlantillas() const;

private:
    void leeEscogeReporte(VelaClientDataSet &ds);
    void creaCamposEscogeReporte(VelaClientDataSet &ds);

    ContextoReportes m_contexto;
    VelaClientDataSet m_escogeReporte;
    int m_entidadReporte = 0;
    TipoReporte m_tipoReporte = TipoReporte::trListado;
};

} // namespace cardo
