/*
 * Answers the employee screens' small questions by calling the server through DmRecursos, and
 * loads the larger answers into data sets that DmRecursos owns. The candidate path runs from
 * buscaCandidato, which fills cdsInfoCandidato and opens the list, to copiaCandidato, which writes
 * the current row into the employee record. The only state kept between calls is m_fotoEmpleado,
 * which getOrganigramaFoto sets and agregarFotoSeleccion resets. instalaConsultasEmpleado supplies
 * the fetch behind checaAcumulados, unless that data set already has one.
 */
#include "recursos/consultas_empleado.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QStringList>

namespace cardo {

namespace {

const QString kConAdvertencia = QStringLiteral("Advertencia");
const QString kConSalarioMenor = QString::fromUtf8("El Salario Nuevo (%1) es Menor Al Salario Actual (%2)");
const QString kConDeseaContinuar = QString::fromUtf8("¿ Desea Continuar ?");
const QString kConSinCandidatos = QString::fromUtf8("No Se Encontraron Candidatos Contratados");
const QString kConFotoError = QString::fromUtf8("No Se Pudo Transferir La Foto Del Candidato");
const QString kConIngles = QString::fromUtf8("Inglés");
const QString kConFormatoSalario = QStringLiteral("#,0.00;-#,0.00");

// The entity that the shell refreshes after a candidate's photo becomes the employee's.
constexpr int kConEntidadFotoEmpleado = 28;
// Characters of the employee's telephone.
constexpr int kConLargoTelefono = 30;

// A text field of the candidate copied into the employee's field of the same meaning.
struct ConCopia
{
    const char *empleado;
    const char *candidato;
};
// Each row is the employee's field first and the candidate's second; swapping them would look up
// names in the wrong data set. copiaCandidato moves these through value(), so dates such as
// SO_FEC_NAC are not turned into text on the way.
const ConCopia kConCopias[] = {
    {"CB_APE_PAT", "SO_APE_PAT"}, {"CB_APE_MAT", "SO_APE_MAT"}, {"CB_NOMBRES", "SO_NOMBRES"},
    {"CB_FEC_NAC", "SO_FEC_NAC"}, {"CB_SEXO", "SO_SEXO"},       {"CB_EDO_CIV", "SO_EDO_CIV"},
    {"CB_CANDIDA", "SO_FOLIO"},   {"CB_CURP", "SO_CURP"},       {"CB_CALLE", "SO_CALLE"},
    {"CB_COLONIA", "SO_COLONIA"}, {"CB_CODPOST", "SO_CODPOST"}, {"CB_CIUDAD", "SO_CIUDAD"},
    {"CB_ESTADO", "SO_ESTADO"},   {"CB_FEC_RES", "SO_FEC_RES"}, {"CB_LUG_NAC", "SO_PAIS"},
    {"CB_NUM_EXT", "SO_NUM_EXT"}, {"CB_NUM_INT", "SO_NUM_INT"},
};

} // namespace

// Stores the reference and nothing more, because it runs inside the DmRecursos constructor, before
// the remaining helper and the installers have had their turn.
ConsultasEmpleado::ConsultasEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

ConsultasEmpleado::~ConsultasEmpleado() = default;

int ConsultasEmpleado::proximoEmpleado()
{
    // A last number of 1200 gives 1201, and 0 gives 1. The number is not held for the caller.
    return m_dm.servidor().getLastNumeroEmpleado(m_dm.empresa()) + 1;
}

StatusEmpleado ConsultasEmpleado::getStatus(int empleado, DateTime fecha)
{
    const int status = m_dm.servidor().getStatus(m_dm.empresa(), empleado, fecha);
    // The range is tested on the plain integer, before the cast, so that callers which switch on
    // the enumeration get no value outside steAnterior to steBaja.
    if (status < int(StatusEmpleado::steAnterior) || status > int(StatusEmpleado::steBaja)) {
        throw Error(
            QString::fromUtf8("El servidor dio el estado %1, que no es un estado de empleado").arg(status));
    }
    return StatusEmpleado(status);
}

DatosClasificacion ConsultasEmpleado::getDatosClasificacion(int empleado, DateTime fecha)
{
    return cargaDatosClasificacion(m_dm.servidor().getDatosClasificacion(m_dm.empresa(), empleado, fecha));
}

DatosSalario ConsultasEmpleado::getDatosSalario(int empleado, DateTime inicial, DateTime final)
{
    return cargaDatosSalario(m_dm.servidor().getDatosSalario(m_dm.empresa(), empleado, inicial, final));
}

bool ConsultasEmpleado::getExistenEmpleadosAlta(DateTime fecha)
{
    const OleVariant existen = m_dm.servidor().getExistenEmpleadosAlta(m_dm.empresa(), fecha);
    // An empty or null answer counts as no, and is sorted out before toBool is asked.
    return !existen.isEmpty() && !existen.isNull() && existen.toBool();
}

void ConsultasEmpleado::setCDSEmpleadosXML(const OleVariant &parametros)
{
    m_dm.cdsEmpleadosRFCXML().setData(
        m_dm.servidor().verificacionEmpleadosRFCGetLista(m_dm.empresa(), parametros).toByteArray());
}

DateTime ConsultasEmpleado::calculaVencimiento(DateTime fecha, int duracion)
{
    if (fecha.isEmpty() || duracion <= 0) {
        return DateTime();
    }
    // The first day counts as one of the contract's days, hence the minus one: 30 days from March
    // 1 end on March 30, and a duration of 1 ends on the day it starts.
    return DateTime(fecha.days() + duracion - 1);
}

bool ConsultasEmpleado::revisaInformacionParams(const VelaParams &parametros)
{
    VelaClientDataSet &info = m_dm.cdsInfoEmp();
    info.setData(m_dm.servidor().validaInformacion(m_dm.empresa(), parametros.varValues()).toByteArray());
    if (info.isEmpty()) {
        return true;
    }
    // The matches are already loaded when the form opens. If the context has no way to open forms,
    // abreForma gives false, so a hire with matches is then answered as not confirmed.
    return m_dm.abreForma(FormaRecursos::kGridInfoAlta);
}

bool ConsultasEmpleado::checaAcumulados()
{
    const ContextoRecursos &c = m_dm.contexto();
    // A context without catalogues, or one that does not know this name, skips the concepts and
    // still reads the history.
    if (VelaClientDataSet *conceptos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsConceptos")) : nullptr) {
        conceptos->conectar();
    }
    // Read again every time: a history left from another employee would answer for that one.
    VelaClientDataSet &acumulados = m_dm.cdsHisAcumulados();
    acumulados.refrescar();
    return acumulados.isEmpty();
}

void ConsultasEmpleado::getOrganigramaFoto(int empleado)
{
    VelaClientDataSet &foto = m_dm.cdsFotoOrganigrama();
    // The photo is reused only while the data set is open, is not marked for refresh and was read
    // for this same employee. The number is stored after setData, so a call that throws leaves the
    // earlier number in place and does not pass the old photo off as the new employee's.
    if (foto.isActive() && !foto.hayQueRefrescar() && m_fotoEmpleado == empleado) {
        return;
    }
    foto.setData(m_dm.servidor().getIdentFoto(m_dm.empresa(), empleado).toByteArray());
    m_fotoEmpleado = empleado;
}

bool ConsultasEmpleado::validaSalario(Currency anterior, Currency nuevo)
{
    // Equal salaries pass without a question. From 500 to 450 the user is asked, with the new
    // amount shown first and the current one second, and the answer is the result.
    if (!(nuevo < anterior)) {
        return true;
    }
    const QString mensaje = kConSalarioMenor.arg(formatFloat(kConFormatoSalario, nuevo.toDouble()),
                                                 formatFloat(kConFormatoSalario, anterior.toDouble())) +
                            QStringLiteral("\r\n\r\n") + kConDeseaContinuar;
    return dsDialogoAdvertenciaConfirma(kConAdvertencia, mensaje);
}

void ConsultasEmpleado::buscaCandidato(const VelaParams &parametros)
{
    const ContextoRecursos &c = m_dm.contexto();
    const OleVariant seleccion = c.empresaSeleccion ? c.empresaSeleccion() : OleVariant();
    bool encontrado = false;
    VelaClientDataSet &candidatos = m_dm.cdsInfoCandidato();
    candidatos.setData(m_dm.servidor()
                           .buscaCandidato(m_dm.empresa(), seleccion, parametros.varValues(), encontrado)
                           .toByteArray());
    if (candidatos.isEmpty()) {
        dsDialogoAdvertencia(kConAdvertencia, kConSinCandidatos);
        return;
    }
    // The copy takes the current row of cdsInfoCandidato, so it runs only after the list was
    // accepted; a cancelled list leaves the record as it was.
    if (m_dm.abreForma(FormaRecursos::kCandidatosGridShow)) {
        copiaCandidato();
    }
}

void ConsultasEmpleado::copiaCandidato()
{
    VelaClientDataSet *registro = m_dm.cdsDatosEmpleado();
    VelaClientDataSet &candidato = m_dm.cdsInfoCandidato();
    // Everything needed is checked before edit() is called, so a missing record or candidate
    // throws without having put the record into edit.
    if (registro == nullptr || !registro->isActive() || !candidato.isActive() || candidato.isEmpty()) {
        throw Error(QString::fromUtf8("No hay un candidato ni un registro de empleado para copiarlo"));
    }
    VelaClientDataSet &m = *registro;
    if (!m.isEditing()) {
        m.edit();
    }
    const auto de = [&candidato](const char *campo) -> const Field & {
        return candidato.field(QLatin1String(campo));
    };
    for (const ConCopia &copia : kConCopias) {
        m.field(QLatin1String(copia.empleado)).setValue(de(copia.candidato).value());
    }
    m.field(QStringLiteral("CB_TEL")).setAsString(de("SO_TEL").asString().left(kConLargoTelefono));
    const QString rfc = de("SO_RFC").asString();
    // A blank candidate RFC does not erase the one in the record, and an equal one is not written
    // again, which spares the field a needless change.
    if (!rfc.trimmed().isEmpty() && rfc != m.field(QStringLiteral("CB_RFC")).asString()) {
        m.field(QStringLiteral("CB_RFC")).setAsString(rfc);
    }
    const ContextoRecursos &c = m_dm.contexto();
    m.field(QStringLiteral("CB_ESTUDIO"))
        .setAsString(c.codigoEstudio ? c.codigoEstudio(de("SO_ESTUDIO").asInteger()) : QString());

    const int ingles = de("SO_INGLES").asInteger();
    const int domina2 = de("SO_DOMINA2").asInteger();
    // Either percentage above zero is enough for \"S\". With SO_INGLES at 80, SO_DOMINA2 at 40 and
    // \"Francés\" as the second language, CB_IDIOMA becomes \"Inglés 80%,Francés 40%\".
    const bool habla = ingles > 0 || domina2 > 0;
    m.field(QStringLiteral("CB_HABLA")).setAsString(habla ? QStringLiteral("S") : QStringLiteral("N"));
    if (habla) {
        QStringList idiomas;
        if (ingles > 0) {
            idiomas.append(QStringLiteral("%1 %2%").arg(kConIngles).arg(ingles));
        }
        // A second language without its name says nothing of it, and is left out.
        const QString idioma2 = de("SO_IDIOMA2").asString().trimmed();
        if (domina2 > 0 && !idioma2.isEmpty()) {
            idiomas.append(QStringLiteral("%1 %2%").arg(idioma2).arg(domina2));
        }
        m.field(QStringLiteral("CB_IDIOMA")).setAsString(idiomas.join(u','));
    }

    // The additional fields travel under the employee's own names; one the record lacks has
    // nowhere to go.
    for (int i = 0; i < candidato.fieldCount(); ++i) {
        const Field &f = candidato.fieldAt(i);
        // The text is looked for anywhere in the name and in either case. The target is found with
        // findField, which lets a field that the record lacks be passed over.
        if (f.fieldName().contains(QLatin1String("CB_G_"), Qt::CaseInsensitive)) {
            if (Field *destino = m.findField(f.fieldName())) {
                destino->setValue(f.value());
            }
        }
    }
}

void ConsultasEmpleado::agregarFotoSeleccion(int folio)
{
    if (folio <= 0) {
        return;
    }
    const ContextoRecursos &c = m_dm.contexto();
    const OleVariant seleccion = c.empresaSeleccion ? c.empresaSeleccion() : OleVariant();
    int errores = 0;
    m_dm.servidor().grabaFotoCandidato(m_dm.empresa(), seleccion, m_dm.empleado(), folio, errores);
    if (errores != 0) {
        dsDialogoError(QStringLiteral("Error"), kConFotoError);
        return;
    }
    // The org chart reads the new photo the next time it asks for this employee's.
    if (m_fotoEmpleado == m_dm.empleado()) {
        // Zero no longer equals the employee's number, so getOrganigramaFoto fails its reuse test
        // and goes to the server. Without this the old photo would stay for as long as the data
        // set was open.
        m_fotoEmpleado = 0;
    }
    m_dm.avisa({kConEntidadFotoEmpleado});
}

// The accumulation history is read for the active employee and the active year (the check of
// checaAcumulados); the history's own screen may install a fetch of its own over this one.
void instalaConsultasEmpleado(DmRecursos &dm)
{
    VelaClientDataSet &acumulados = dm.cdsHisAcumulados();
    // A fetch that is already there is kept. The values are read from dm inside the lambda, at the
    // time of each fetch, so a change of employee or year needs no new installation; without a
    // year callback the year sent is 0.
    if (!acumulados.alAdquirirDatos) {
        acumulados.alAdquirirDatos = [&dm](VelaClientDataSet &ds) {
            const ContextoRecursos &c = dm.contexto();
            ds.setData(dm.servidor()
                           .getHisAcumulados(dm.empresa(), dm.empleado(), c.yearDefault ? c.yearDefault() : 0)
                           .toByteArray());
        };
    }
}

} // namespace cardo
