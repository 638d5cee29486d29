#pragma once

#include "foundation/client_data_set.h"
#include "foundation/client_tools.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"

#include <functional>

namespace cardo {

// Reads the server's process list and process log for the screens: the header rows of the
// runs (a filtered list, or the one run of a folio), the log lines of a folio, the company log,
// and the cancellation of a run that is still going. Server errors rise to the caller.
class ConsultaProcesos final
{
public:
    // The log of a run read for a folio: the viewer shows cdsProcesos and cdsLogDetail.
    using MuestraBitacora = std::function<void(int proceso)>;
    using Confirma = std::function<bool(const QString &caption, const QString &texto)>;

    explicit ConsultaProcesos(std::function<OleVariant()> empresa);

    VelaClientDataSet &cdsProcesos() { return m_procesos; }
    ClientDataSet &cdsLogDetail() { return m_logDetail; }
    // The company log as the log screen filtered it: the kind, class and process shown by their
    // names, both dates masked; its modify opens the detail of the current entry.
    VelaClientDataSet &cdsBitacora() { return m_bitacora; }
    // The company record of the import database of the table imports; empty otherwise.
    void setBaseDatosImportacion(const OleVariant &empresa) { m_baseDatosImportacion = empresa; }
    const OleVariant &baseDatosImportacion() const { return m_baseDatosImportacion; }
    void setMuestraBitacora(MuestraBitacora muestra) { m_muestra = std::move(muestra); }
    // The name of a user, for the runs' users; without it a user shows by number only.
    void setNombreUsuario(std::function<QString(int usuario)> nombre) { m_nombreUsuario = std::move(nombre); }
    // A user of a run as the log shows it: the number, "=" and the name; empty for none.
    QString textoUsuario(int usuario) const;
    // The Yes/No question of the cancellation; without one nothing is cancelled.
    void setConfirma(Confirma confirma) { m_confirma = std::move(confirma); }

    // The company log of the session's company that the parameters of the log screen keep.
    void refrescarBitacora(const VelaParams &parametros);
    // status: 0 open, 1 ended, 2 ended OK, 3 ended with error, 4 cancelled, 5 all.
    void refrescarListaProcesos(int status, int proceso, int usuario, DateTime desde, DateTime hasta);
    // The run of a folio and its log; false for folio 0 or below, and for a folio the server
    // does not know (after the "¡ Bitácora Vacía !" box).
    bool leerUnProceso(int folio, bool usarBDImportacion);
    void getProcessLog(int folio, bool usarBDImportacion);
    // Reads and shows the log of the current run of the list.
    void muestraBitacoraActual();
    bool procesoEstaAbierto() const;
    EProcessStatus getStatusProceso() const;
    // Asks, then asks the server to cancel the current run; true when it was asked to.
    bool cancelarProceso();

private:
    OleVariant empresaDe(bool usarBDImportacion) const;
    void abreBitacora();

    std::function<OleVariant()> m_empresa;
    OleVariant m_baseDatosImportacion;
    MuestraBitacora m_muestra;
    Confirma m_confirma;
    std::function<QString(int usuario)> m_nombreUsuario;
    VelaClientDataSet m_procesos;
    ClientDataSet m_logDetail;
    VelaClientDataSet m_bitacora;
};

} // namespace cardo
