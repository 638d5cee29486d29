/*
 * Fills the employee row of a hire from the catalogues and enrols the new employee in savings and
 * loans. The position and the plaza both write into the one record that altaRegistro hands out in
 * edit state, and leave it unposted for the caller. They differ in strictness: the position's
 * values pass a filter, the plaza's are copied as they come. Enrolment stands apart, with
 * tiposAlta reading the types on offer and inscribe posting and sending one account per call.
 */
#include "recursos/alta_empleado.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/field_type.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"

namespace cardo {

namespace {

// A position's value copied into the employee's field of the same meaning.
struct AltaCopiaPuesto
{
    const char *puesto;
    const char *empleado;
};
// Only the pairs that follow the plain rule of altaCopia. The confidentiality level, attendance
// and tabulator fields carry conditions of their own, and setDatosPuesto treats them one by one.
const AltaCopiaPuesto kAltaCopiasPuesto[] = {
    {"PU_TABLASS", "CB_TABLASS"}, {"PU_PATRON", "CB_PATRON"},   {"PU_ZONA_GE", "CB_ZONA_GE"},
    {"PU_SALARIO", "CB_SALARIO"}, {"PU_PER_VAR", "CB_PER_VAR"}, {"PU_AREA", "CB_AREA"},
    {"PU_CLASIFI", "CB_CLASIFI"}, {"PU_TURNO", "CB_TURNO"},     {"PU_CONTRAT", "CB_CONTRAT"},
};

// A number counts only above 0, so a salary of 0 in the position leaves the employee's salary
// alone; a text counts when something other than blanks is left.
bool altaTieneValor(const Field &f)
{
    if (f.isNull()) {
        return false;
    }
    return isNumericType(f.dataType()) ? f.asFloat() > 0.0 : !f.asString().trimmed().isEmpty();
}

// The row's field takes the value when the field exists, the value is there and it differs.
void altaCopia(ClientDataSet &registro, const Field &origen, const QString &campo)
{
    Field *destino = registro.findField(campo);
    if (destino == nullptr || !altaTieneValor(origen)) {
        return;
    }
    // The comparison is made on the text of both fields; a row that already agrees with the
    // position receives no assignment.
    if (destino->asString() != origen.asString()) {
        destino->setValue(origen.value());
    }
}

// The common way to the employee record for writing: it raises when no record is open and
// otherwise puts it in edit state, so the callers can assign fields at once.
VelaClientDataSet &altaRegistro(DmRecursos &dm)
{
    VelaClientDataSet *registro = dm.cdsDatosEmpleado();
    if (registro == nullptr || !registro->isActive()) {
        throw Error(QString::fromUtf8("No hay un registro de empleado para la alta"));
    }
    if (!registro->isEditing()) {
        registro->edit();
    }
    return *registro;
}

} // namespace

namespace AltaEmpleado {

void asignaDefaults(DmRecursos &dm, ClientDataSet &registro)
{
    // A new employee may be hired again after a termination unless someone says otherwise.
    if (Field *recontrata = registro.findField(QStringLiteral("CB_RECONTR"))) {
        if (recontrata->asString().trimmed().isEmpty()) {
            recontrata->setAsString(QStringLiteral("S"));
        }
    }
    // The additional fields' defaults run after the company's, so they have the last word on a
    // field that both set. Either function may be unset.
    const EstadoAlta &estado = dm.estado<EstadoAlta>();
    if (estado.defaultsEmpresa) {
        estado.defaultsEmpresa(registro);
    }
    if (estado.adicionalesDefault) {
        estado.adicionalesDefault(registro);
    }
}

void setDatosPuesto(DmRecursos &dm, const QString &puesto)
{
    const ContextoRecursos &c = dm.contexto();
    VelaClientDataSet *puestos =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPuestos")) : nullptr;
    // All that can stop the copy is tested before altaRegistro is called, so a blank or unknown
    // code does not put the employee record in edit state.
    if (puesto.trimmed().isEmpty() || puestos == nullptr) {
        return;
    }
    puestos->conectar();
    if (puestos->isEmpty() || !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return;
    }
    VelaClientDataSet &registro = altaRegistro(dm);
    registro.field(QStringLiteral("CB_PUESTO")).setAsString(puesto);
    for (const AltaCopiaPuesto &copia : kAltaCopiasPuesto) {
        if (const Field *f = puestos->findField(QLatin1String(copia.puesto))) {
            altaCopia(registro, *f, QLatin1String(copia.empleado));
        }
    }
    // A position that allows several confidentiality levels leaves the employee's level alone.
    if (const Field *nivel0 = puestos->findField(QStringLiteral("PU_NIVEL0"))) {
        if (!nivel0->asString().contains(u',')) {
            altaCopia(registro, *nivel0, QStringLiteral("CB_NIVEL0"));
        }
    }
    // "G" is the company's rule for the attendance and the salary by tabulator.
    if (const Field *checa = puestos->findField(QStringLiteral("PU_CHECA"))) {
        if (checa->asString() != QLatin1String("G")) {
            altaCopia(registro, *checa, QStringLiteral("CB_CHECA"));
        }
    }
    if (const Field *autoSal = puestos->findField(QStringLiteral("PU_AUTOSAL"))) {
        if (autoSal->asString() != QLatin1String("G")) {
            // Under the company's rule a row being inserted keeps what it has, while an existing
            // one takes the global setting as "S" or "N".
            altaCopia(registro, *autoSal, QStringLiteral("CB_AUTOSAL"));
        } else if (registro.state() != DataSetState::Insert && c.globalBooleano) {
            registro.field(QStringLiteral("CB_AUTOSAL"))
                .setAsString(c.globalBooleano(92) ? QStringLiteral("S") : QStringLiteral("N"));
        }
    }
    for (int i = 1; i <= 9; ++i) {
        if (const Field *nivel = puestos->findField(QStringLiteral("PU_NIVEL%1").arg(i))) {
            altaCopia(registro, *nivel, QStringLiteral("CB_NIVEL%1").arg(i));
        }
    }
}

void setDatosPlaza(DmRecursos &dm, int folio)
{
    if (folio == 0) {
        return;
    }
    // Comes before any copying: the fields are read below from the row on which cdsPlazasLookup
    // stands.
    if (!PlazasRecursos(dm).plazaEnLookup(folio)) {
        throw Error(QStringLiteral("La plaza especificada no existe"));
    }
    const VelaLookupDataSet &plaza = dm.cdsPlazasLookup();
    VelaClientDataSet &registro = altaRegistro(dm);
    const auto copia = [&plaza, &registro](const QString &origen, const QString &destino) {
        const Field *f = plaza.findField(origen);
        Field *d = registro.findField(destino);
        if (f != nullptr && d != nullptr) {
            // There is no test of the value, unlike in altaCopia, so an empty field of the plaza
            // also empties the employee's.
            d->setValue(f->value());
        }
    };
    copia(QStringLiteral("PU_CODIGO"), QStringLiteral("CB_PUESTO"));
    copia(QStringLiteral("PL_FOLIO"), QStringLiteral("CB_PLAZA"));
    for (const char *campo : {"CLASIFI", "TURNO", "PATRON", "CONTRAT", "SALARIO", "PER_VAR", "TABLASS",
                              "AUTOSAL", "ZONA_GE", "CHECA", "AREA", "NOMINA"}) {
        copia(QStringLiteral("PL_") + QLatin1String(campo), QStringLiteral("CB_") + QLatin1String(campo));
    }
    // Starts at 0, so the confidentiality level goes along with the nine others, without the comma
    // test that setDatosPuesto makes.
    for (int i = 0; i <= 9; ++i) {
        copia(QStringLiteral("PL_NIVEL%1").arg(i), QStringLiteral("CB_NIVEL%1").arg(i));
    }
}

std::vector<TipoAltaAhorro> tiposAlta(DmRecursos &dm, bool ahorro)
{
    std::vector<TipoAltaAhorro> tipos;
    const ContextoRecursos &c = dm.contexto();
    VelaLookupDataSet *tabla =
        c.lookupTablas ? c.lookupTablas(ahorro ? QStringLiteral("cdsTAhorro") : QStringLiteral("cdsTPresta"))
                       : nullptr;
    if (tabla == nullptr) {
        return tipos;
    }
    tabla->conectar();
    for (tabla->first(); !tabla->eof(); tabla->next()) {
        const Field *alta = tabla->findField(QStringLiteral("TB_ALTA"));
        // A missing TB_ALTA reads as 0 and the type is not offered; 1 lists it without a question
        // and 2 or more sets pregunta.
        const int opcion = alta != nullptr ? alta->asInteger() : 0;
        if (opcion <= 0) {
            continue;
        }
        TipoAltaAhorro t;
        t.codigo = tabla->field(QStringLiteral("TB_CODIGO")).asString();
        t.texto = t.codigo + u'=' + tabla->field(QStringLiteral("TB_ELEMENT")).asString();
        t.pregunta = opcion > 1;
        t.ahorro = ahorro;
        tipos.push_back(t);
    }
    return tipos;
}

bool inscribe(DmRecursos &dm, const TipoAltaAhorro &tipo, DateTime ingreso)
{
    VelaClientDataSet &ds = tipo.ahorro ? dm.cdsHisAhorros() : dm.cdsHisPrestamos();
    // Both data sets name their fields alike apart from the prefix, so one path writes AH_TIPO and
    // AH_FECHA or PR_TIPO and PR_FECHA. Only a loan needs a reference, the fixed "ALTA".
    const QString prefijo = tipo.ahorro ? QStringLiteral("AH_") : QStringLiteral("PR_");
    ds.append();
    if (!tipo.ahorro) {
        ds.field(QStringLiteral("PR_REFEREN")).setAsString(QStringLiteral("ALTA"));
    }
    ds.field(prefijo + QStringLiteral("TIPO")).setAsString(tipo.codigo);
    ds.field(prefijo + QStringLiteral("FECHA")).setAsDateTime(ingreso);
    ds.post();
    ds.enviar();
    // Success is read from the data set: no change is left pending after the send.
    return ds.changeCount() == 0;
}

} // namespace AltaEmpleado

} // namespace cardo
