#include "recursos/competencias_empleado.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QDateTime>

#include <cmath>

namespace cardo {

namespace {

VelaClientDataSet *ceCatalogo(DmRecursos &dm, const char *nombre)
{
    return dm.contexto().dataSetCatalogos ? dm.contexto().dataSetCatalogos(QString::fromLatin1(nombre))
                                          : nullptr;
}

VelaLookupDataSet *ceLookup(DmRecursos &dm, const char *nombre)
{
    return dynamic_cast<VelaLookupDataSet *>(ceCatalogo(dm, nombre));
}

void ceConecta(DmRecursos &dm, const char *nombre)
{
    if (VelaClientDataSet *ds = ceCatalogo(dm, nombre)) {
        ds->conectar();
    }
}

// A lookup through a catalogue when it is there; an empty column of the same name otherwise.
void ceLookupCampo(DmRecursos &dm, VelaClientDataSet &d, const char *catalogo, const char *campo,
                   const char *llave)
{
    if (d.findField(QString::fromLatin1(llave)) == nullptr) {
        return;
    }
    VelaLookupDataSet *fuente = ceLookup(dm, catalogo);
    if (fuente != nullptr && fuente->isActive()) {
        d.createSimpleLookup(*fuente, QString::fromLatin1(campo), QString::fromLatin1(llave));
    } else {
        d.createCalculated(QString::fromLatin1(campo), FieldType::String, 40);
    }
}

void ceUsuarios(DmRecursos &dm, VelaClientDataSet &d)
{
    if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
        d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                             QStringLiteral("US_CODIGO"));
    } else {
        d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
    }
}

void ceConectaUsuarios(DmRecursos &dm)
{
    if (dm.sistema() != nullptr) {
        dm.sistema()->conectaUsuarios();
    }
}

void ceRevisa(DmRecursos &dm, ClientDataSet &d)
{
    const QString competencia = d.field(QStringLiteral("CC_CODIGO")).asString().trimmed();
    if (competencia.isEmpty()) {
        d.field(QStringLiteral("CC_CODIGO")).focusControl();
        throw DataSetError(QString::fromUtf8("Competencia No Puede Quedar Vacío"));
    }
    if (d.field(QStringLiteral("NC_NIVEL")).asInteger() < 1) {
        d.field(QStringLiteral("NC_NIVEL")).focusControl();
        throw DataSetError(QString::fromUtf8("Nivel No Puede Quedar Vacío"));
    }
    d.field(QStringLiteral("RC_FEC_INI"))
        .setAsDateTime(CompetenciasEmpleado::ultimaRevision(dm, competencia));
}

// A new row of a competency without revisions is refused by the server under C_REV_COMP: its
// own message, and the row goes.
ReconcileAction ceReconcilia(ClientDataSet &row, UpdateKind kind, const ReconcileError &error)
{
    if (kind == UpdateKind::Insert && row.field(QStringLiteral("RC_FEC_INI")).asDateTime().days() == 0 &&
        error.message.contains(QLatin1String("C_REV_COMP"))) {
        dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                       QString::fromUtf8(
                           "No se Puede Agregar Competencia %1 ; No Tiene Capturada al menos una Revisión ")
                           .arg(row.field(QStringLiteral("CC_CODIGO")).asString()));
        return ReconcileAction::Cancel;
    }
    return reconciliaErrorGeneral(row, kind, error);
}

bool ceEnvia(DmRecursos &dm, VelaClientDataSet &d,
             OleVariant (APIClienteRecursos::*graba)(const OleVariant &, const OleVariant &, int &) const)
{
    d.postData();
    if (d.changeCount() == 0) {
        return false;
    }
    const ClientDataSet::ControlsDisabled quiet(d);
    int errores = d.changeCount();
    return d.reconciliar((dm.servidor().*graba)(dm.empresa(), d.deltaNull(), errores));
}

void ceAlBorrar(ClientDataSet &c)
{
    auto &d = static_cast<VelaClientDataSet &>(c);
    if (!d.enviando()) {
        d.enviar();
    }
}

void ceInstalaCompetencias(DmRecursos &dm)
{
    VelaClientDataSet &c = dm.cdsHisCompeten();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        ceConectaUsuarios(dm);
        d.setData(dm.servidor().getCompetenciasEmp(dm.empresa(), dm.empleado()).toByteArray());
    };
    c.alCrearCampos = [&dm](VelaClientDataSet &d) {
        ceConecta(dm, "cdsCompetencias");
        d.maskFecha(QStringLiteral("ECC_FECHA"));
        d.maskFecha(QStringLiteral("RC_FEC_INI"));
        ceLookupCampo(dm, d, "cdsCompetencias", "TB_ELEMENT", "CC_CODIGO");
        ceUsuarios(dm, d);
    };
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &x = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("ECC_FECHA")).setAsDateTime(x.fechaDefault ? x.fechaDefault() : DateTime());
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(x.usuario ? x.usuario() : 0);
        d.field(QStringLiteral("ECC_COMENT")).setAsString(QString());
    };
    c.events().beforePost = [&dm](ClientDataSet &d) { ceRevisa(dm, d); };
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        if (ceEnvia(dm, d, &APIClienteRecursos::grabaCompetenciasEmp)) {
            VelaClientDataSet &plan = dm.cdsPlanCapacitacion();
            if (plan.isActive()) {
                plan.refrescar();
            } else {
                plan.setDataChange();
            }
        }
    };
    c.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisCompetencia); };
    c.events().afterDelete = &ceAlBorrar;
    c.events().onReconcileError = &ceReconcilia;
}

void ceInstalaEvaluaciones(DmRecursos &dm)
{
    VelaClientDataSet &e = dm.cdsHisCompEvalua();
    e.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        ceConectaUsuarios(dm);
        d.setData(dm.servidor().getEvaluaCompEmp(dm.empresa(), dm.empleado()).toByteArray());
    };
    e.alCrearCampos = [&dm](VelaClientDataSet &d) {
        ceConecta(dm, "cdsCompetencias");
        d.maskFecha(QStringLiteral("EC_FECHA"));
        d.maskFecha(QStringLiteral("RC_FEC_INI"));
        ceLookupCampo(dm, d, "cdsCompetencias", "TB_ELEMENT", "CC_CODIGO");
        ceUsuarios(dm, d);
    };
    e.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &x = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("EC_FECHA"))
            .setAsDateTime(x.ahora ? x.ahora() : DateTime::fromQDateTime(QDateTime::currentDateTime()));
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(x.usuario ? x.usuario() : 0);
        d.field(QStringLiteral("EC_COMENT")).setAsString(QString());
    };
    e.events().beforePost = [&dm](ClientDataSet &d) { ceRevisa(dm, d); };
    e.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        const QList<OleVariant> renglon{OleVariant(d.field(QStringLiteral("CC_CODIGO")).asString()),
                                        OleVariant(d.field(QStringLiteral("NC_NIVEL")).asInteger())};
        if (!ceEnvia(dm, d, &APIClienteRecursos::grabaEvaluaCompEmp)) {
            return;
        }
        {
            const ClientDataSet::ControlsDisabled quiet(d);
            d.refrescar();
            d.locate(QStringLiteral("CC_CODIGO;NC_NIVEL"), renglon);
        }
        dm.cdsPlanCapacitacion().setDataChange();
        dm.cdsMatrizHabilidades().setDataChange();
    };
    e.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisEvaluaComp); };
    e.events().afterDelete = &ceAlBorrar;
    e.events().onReconcileError = &ceReconcilia;
}

void ceInstalaConsultas(DmRecursos &dm)
{
    VelaClientDataSet &plan = dm.cdsPlanCapacitacion();
    plan.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        ceConectaUsuarios(dm);
        d.setData(dm.servidor().getPlanCapacitacion(dm.empresa(), dm.empleado()).toByteArray());
    };
    plan.alCrearCampos = [&dm](VelaClientDataSet &d) {
        ceConecta(dm, "cdsCompetencias");
        ceConecta(dm, "cdsCatPerfiles");
        ceConecta(dm, "cdsMatPerfilComps");
        d.maskFecha(QStringLiteral("EC_FECHA"));
        ceLookupCampo(dm, d, "cdsCompetencias", "TB_ELEMENT", "CC_CODIGO");
        ceLookupCampo(dm, d, "cdsCatPerfiles", "CP_ELEMENT", "CP_CODIGO");
        ceUsuarios(dm, d);
    };
    VelaClientDataSet &habilidades = dm.cdsMatrizHabilidades();
    habilidades.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor()
                      .getMatrizHabilidades(dm.empresa(),
                                            CompetenciasEmpleado::estado(dm).filtroMatHabilidades.varValues())
                      .toByteArray());
    };
    habilidades.alCrearCampos = [&dm](VelaClientDataSet &d) {
        ceConecta(dm, "cdsCompetencias");
        ceConecta(dm, "cdsCatPerfiles");
        if (d.findField(QStringLiteral("RC_FEC_INI")) != nullptr) {
            d.maskFecha(QStringLiteral("RC_FEC_INI"));
        }
    };
    VelaClientDataSet &cursos = dm.cdsMatrizCursos();
    cursos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(
            dm.servidor()
                .getMatrizCursos(dm.empresa(), CompetenciasEmpleado::estado(dm).filtroMatCursos.varValues())
                .toByteArray());
    };
    cursos.alCrearCampos = [&dm](VelaClientDataSet &d) {
        ceConecta(dm, "cdsCursos");
        ceConecta(dm, "cdsPuestos");
        for (const char *fecha : {"KC_FEC_PRO", "KC_FEC_TOM"}) {
            if (d.findField(QString::fromLatin1(fecha)) != nullptr) {
                d.maskFecha(QString::fromLatin1(fecha));
            }
        }
    };
    VelaClientDataSet &seleccion = dm.cdsEvaluacionSel();
    // Only the skills matrix screen's own appends make rows; any other insert edits the current
    // row instead.
    seleccion.events().onNewRecord = [&dm](ClientDataSet &d) {
        if (!CompetenciasEmpleado::estado(dm).agregandoMatriz) {
            d.cancel();
            if (!d.isEmpty()) {
                d.edit();
            }
        }
    };
}

} // namespace

EstadoCompetenciasEmpleado &CompetenciasEmpleado::estado(DmRecursos &dm)
{
    return dm.estado<EstadoCompetenciasEmpleado>();
}

DateTime CompetenciasEmpleado::ultimaRevision(DmRecursos &dm, const QString &competencia)
{
    VelaClientDataSet *revisiones = ceCatalogo(dm, "cdsCompRevisiones");
    if (revisiones == nullptr || !revisiones->isActive()) {
        return DateTime();
    }
    // A cursor of its own, over every competency's revisions: the catalogue's view and position
    // stay as they are.
    ClientDataSet todas;
    todas.cloneCursor(*revisiones, true, false);
    double ultima = 0;
    for (todas.first(); !todas.eof(); todas.next()) {
        if (todas.field(QStringLiteral("CC_CODIGO")).asString().trimmed() == competencia.trimmed()) {
            ultima = std::max(ultima, todas.field(QStringLiteral("RC_FEC_INI")).asDateTime().days());
        }
    }
    return DateTime(ultima);
}

PorcentajesPlan CompetenciasEmpleado::porcentajesPlan(const ClientDataSet &plan)
{
    PorcentajesPlan p;
    if (!plan.isActive()) {
        return p;
    }
    ClientDataSet filas;
    filas.cloneCursor(const_cast<ClientDataSet &>(plan), true, false);
    int individuales = 0;
    int individualesCumplidas = 0;
    int delPuesto = 0;
    int delPuestoCumplidas = 0;
    for (filas.first(); !filas.eof(); filas.next()) {
        const Field &fecha = filas.field(QStringLiteral("EC_FECHA"));
        const bool cumplida = !fecha.isNull() && fecha.asDateTime().days() != 0 &&
                              filas.field(QStringLiteral("EC_NIVEL")).asInteger() >=
                                  filas.field(QStringLiteral("NC_NIVEL")).asInteger();
        if (filas.field(QStringLiteral("PC_GLOBAL")).asString() == QLatin1String("Individual")) {
            ++individuales;
            individualesCumplidas += cumplida ? 1 : 0;
        } else {
            ++delPuesto;
            delPuestoCumplidas += cumplida ? 1 : 0;
        }
    }
    const auto redondea = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    p.individual = individuales > 0 ? redondea(double(individualesCumplidas) / individuales) : 0;
    p.puesto = delPuesto > 0 ? redondea(double(delPuestoCumplidas) / delPuesto) : 0;
    const int divisor = individuales >= 1 && delPuesto >= 1 ? 2 : 1;
    p.total = redondea((p.individual + p.puesto) / divisor * 100.0);
    p.individual *= 100.0;
    p.puesto *= 100.0;
    return p;
}

QString CompetenciasEmpleado::textoPorcentaje(double porcentaje)
{
    // Two decimals of the figure itself, as the skills matrix shows it: rounded first to three
    // significant digits, two of three met read 66.70 % where the matrix says 66.67 %.
    return QString::number(std::round(porcentaje * 100.0) / 100.0, 'f', 2) + QStringLiteral(" %");
}

EstatusCeldaCurso CompetenciasEmpleado::estatusCeldaCurso(double valor, bool deEmpleado, DateTime tomado,
                                                          DateTime programado, DateTime referencia,
                                                          int diasAviso)
{
    if (valor > 0) {
        return EstatusCeldaCurso::Tomado;
    }
    if (!deEmpleado || !tomado.isEmpty()) {
        return EstatusCeldaCurso::Ninguno;
    }
    if (referencia.days() > programado.days()) {
        return EstatusCeldaCurso::Vencido;
    }
    if (referencia.days() > programado.days() - diasAviso) {
        return EstatusCeldaCurso::PorVencer;
    }
    return valor == 0 ? EstatusCeldaCurso::Programado : EstatusCeldaCurso::Ninguno;
}

bool CompetenciasEmpleado::ubicaCompetenciaIndividual(DmRecursos &dm)
{
    VelaClientDataSet &plan = dm.cdsPlanCapacitacion();
    if (!plan.isActive() || plan.isEmpty() ||
        plan.field(QStringLiteral("PC_GLOBAL")).asString() != QLatin1String("Individual")) {
        return false;
    }
    VelaClientDataSet &individuales = dm.cdsHisCompeten();
    individuales.conectar();
    return individuales.locate(
        QStringLiteral("CC_CODIGO;NC_NIVEL"),
        QList<OleVariant>{OleVariant(plan.field(QStringLiteral("CC_CODIGO")).asString()),
                          OleVariant(plan.field(QStringLiteral("NC_NIVEL")).asInteger())});
}

void instalaCompetenciasEmpleado(DmRecursos &dm)
{
    ceInstalaCompetencias(dm);
    ceInstalaEvaluaciones(dm);
    ceInstalaConsultas(dm);
}

} // namespace cardo
