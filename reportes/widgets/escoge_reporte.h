#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/forma_registro.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

namespace cardo {

class ClientDataSet;
class DmReportes;
class VelaGrid;

// The report chooser: the reports of one entity and kind that the session may see ("Nombre",
// "Modificado", "Modificó", each name with the icon of its kind). "Imprimir" (or a double click,
// or Enter in the grid) prints the chosen report as a form for the record key given, and the
// dialog stays open for further prints; without a key the chosen report opens in its editor.
// With no report, "Imprimir" and the grid are disabled and "No hay Reportes disponibles" shows.
class EscogeReporte final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 18;

    explicit EscogeReporte(DmReportes &dm, QWidget *parent = nullptr);
    ~EscogeReporte() override;

    int entidad() const { return m_entidad; }
    void setEntidad(int entidad) { m_entidad = entidad; }
    TipoReporte tipoReporte() const { return m_tipoReporte; }
    void setTipoReporte(TipoReporte tipo) { m_tipoReporte = tipo; }
    // The caller's report; kept, the grid is placed on it when the list has it.
    int reporteDefault() const { return m_reporteDefault; }
    void setReporteDefault(int reporte) { m_reporteDefault = reporte; }
    bool imprimeForma() const { return m_imprimeForma; }
    void setImprimeForma(bool on) { m_imprimeForma = on; }
    const LlaveRegistro &llave() const { return m_llave; }
    void setLlave(LlaveRegistro llave) { m_llave = std::move(llave); }

    VelaGrid *grid() const { return m_grid; }

    // "Imprimir": the chosen report printed for the key, or opened in its editor.
    void imprime();
    // Never closes: "Imprimir" is the dialog's OK.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void ajustaColumnas();

    DmReportes &m_dm;
    VelaGrid *m_grid;
    int m_entidad = 0;
    TipoReporte m_tipoReporte = TipoReporte::trListado;
    int m_reporteDefault = 0;
    bool m_imprimeForma = false;
    LlaveRegistro m_llave;
};

// Prints a form report chosen for the current record of the data set of the entity (the key of
// llavesFormaRegistro); raises "No Hay Datos para Imprimir" when the data set has no rows and
// "Esta Pantalla no Cuenta con Impresión de Formas" for an entity without a record key, before any
// dialog opens.
void imprimeFormaRegistro(DmReportes &dm, int entidad, const ClientDataSet &dataSet);
// The chooser captioned "Impresión de Formas" over the entity's reports of the kind, printing
// each chosen one for the key.
void escogeFormaImpresion(DmReportes &dm, int entidad, TipoReporte tipo, const LlaveRegistro &llave);
// The chooser with the caption over the entity's reports of the kind, opening the chosen one.
void muestraEscogeReporte(DmReportes &dm, const QString &caption, int entidad, TipoReporte tipo,
                          int reporteDefault);

} // namespace cardo
