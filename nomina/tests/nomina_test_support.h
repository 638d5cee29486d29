#pragma once

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/vela_lookup_data_set.h"
#include "nomina/dm_nomina.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace cardo {

// The message boxes of the data set layer, scripted: every text shown is kept.
class NominaTestDialogos final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &mensaje) override
    {
        atenciones.append(mensaje);
        return atencion;
    }
    void mensajeError(const QString &mensaje) override { errores.append(mensaje); }
    void dialogoError(const QString &, const QString &mensaje) override { errores.append(mensaje); }
    bool dialogoAdvertenciaConfirma(const QString &, const QString &mensaje) override
    {
        preguntas.append(mensaje);
        return siNo;
    }
    void dialogoInformacion(const QString &caption, const QString &mensaje) override
    {
        informaciones.append(caption + u'|' + mensaje);
    }
    bool dialogoAdvertenciaSiNo(const QString &, const QString &mensaje) override
    {
        preguntas.append(mensaje);
        return siNo;
    }

    bool dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool) override
    {
        preguntas.append(caption + u'|' + mensaje);
        if (!respuestasSiNo.isEmpty()) {
            return respuestasSiNo.takeFirst();
        }
        return siNo;
    }
    bool dialogoErrorConfirma(const QString &caption, const QString &mensaje) override
    {
        preguntas.append(caption + u'|' + mensaje);
        return errorConfirma;
    }

    bool atencion = true;
    bool siNo = false;
    bool errorConfirma = false;
    // Answers of the Yes/No confirmations in order; siNo once they run out.
    QList<bool> respuestasSiNo;
    QStringList atenciones;
    QStringList errores;
    QStringList preguntas;
    QStringList informaciones;
};

// One row of an employee as the checks read it.
void nominaTestEmpleado(ClientDataSet &ds, int numero, const QString &activo, int nomina, int nomYear,
                        int nomTipo, int nomNume, DateTime baja, DateTime cambioNomina);

// The payroll module against the stand-in server, signed in as the demo's administrator, on weekly
// period 3 of the demo year (the open one) with employee 1 active. The concepts catalogue and the
// employee lookup are read from the demo company; the loan types are the test's: "P" (personal,
// concept 70) and "A" (car, concept 74), and employee 1 holds the personal loan "P-001".
class NominaEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
    // The amount stored for the employee and concept in the period (3 unless said); -1 when none.
    double montoGuardado(int empleadoNumero, int concepto, int numero = 3);
    void kardexTipoNomina(int empleadoNumero, DateTime fecha, int tipo);
    void conceptoLimites(int concepto, double minimo, double maximo);
    void conceptoTipo(int concepto, int tipo, const QString &descripcion);
    void conceptoGrupos(int concepto, const QString &grupos);
    void activos(VelaParams &p) const;
    // A delta of one new amount of employee 1 in a period of weekly type.
    OleVariant deltaMonto(int numero, int concepto, double monto);
    // The (concept, OPERACION or -1) of each new or changed row of a delta.
    static std::vector<std::pair<int, int>> operacionesDelDelta(const OleVariant &delta);

    NominaTestDialogos dialogos;
    DatosPeriodo periodo;
    int empleado = 1;
    int grupo = 1;
    std::vector<int> sinDerechos;
    std::vector<std::vector<int>> avisos;
    std::vector<std::pair<int, int>> nuevosPeriodos;
    QStringList borrados;
    BorraNominaRespuesta respuestaBorrar = BorraNominaRespuesta::bnCancelar;
    OperacionConflicto respuestaFalta = OperacionConflicto::ocIgnorar;
    std::vector<FilaRepetida> faltasPreguntadas;
    std::map<int, OperacionConflicto> respuestas;
    std::vector<int> preguntados;
    VelaClientDataSet conceptos;
    VelaClientDataSet empleados;
    // The session's record of the active employee (employee 1).
    VelaClientDataSet empleadoActivo;
    VelaLookupDataSet tiposPrestamo;
    std::unique_ptr<DmNomina> dm;
};

} // namespace cardo
