#include "recursos/widgets/emp_grid_pagina.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/prestamos_ahorros.h"
#include "recursos/registros_personales.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

std::vector<std::pair<const char *, const char *>> columnasAcumulados()
{
    static const char *const campos[] = {"AC_MES_01", "AC_MES_02", "AC_MES_03", "AC_MES_04", "AC_MES_05",
                                         "AC_MES_06", "AC_MES_07", "AC_MES_08", "AC_MES_09", "AC_MES_10",
                                         "AC_MES_11", "AC_MES_12", "AC_MES_13"};
    static const char *const meses[] = {"Enero",     "Febrero",   "Marzo",  "Abril",      "Mayo",
                                        "Junio",     "Julio",     "Agosto", "Septiembre", "Octubre",
                                        "Noviembre", "Diciembre", "Mes 13"};
    std::vector<std::pair<const char *, const char *>> columnas = {
        {"CO_NUMERO", "#"}, {"CO_DESCRIP", "Concepto"}, {"AC_ANUAL", "Anual"}};
    for (std::size_t i = 0; i < std::size(campos); ++i) {
        columnas.emplace_back(campos[i], meses[i]);
    }
    return columnas;
}

const std::vector<PaginaGridEmpleado> &paginasGridEmpleado()
{
    static const std::vector<PaginaGridEmpleado> paginas = {
        {.clase = "EmpParientes",
         .caption = "Parientes",
         .derecho = 12,
         .ayuda = 10123,
         .rds = Rds::EmpParientes,
         .columnas = {{"PA_RELACIO", "Relación"},
                      {"PA_FOLIO", "#"},
                      {"PA_NOMBRE", "Nombre"},
                      {"PA_SEXO", "Sexo"},
                      {"PA_FEC_NAC", "Edad"},
                      {"PA_BENEFIC", "Beneficiario"},
                      {"PA_PORCENT", "Porcentaje"}},
         .columnaSuma = "PA_PORCENT",
         .textoSuma = "Total Beneficiarios:"},
        {.clase = "EmpAntesCur",
         .caption = "Cursos Anteriores",
         .derecho = 14,
         .ayuda = 10125,
         .rds = Rds::EmpAntesCur,
         .columnas =
             {{"AR_FOLIO", "#"}, {"AR_CURSO", "Curso"}, {"AR_FECHA", "Fecha"}, {"AR_LUGAR", "Lugar"}}},
        {.clase = "EmpAntesPto",
         .caption = "Puestos Anteriores",
         .derecho = 15,
         .ayuda = 10126,
         .rds = Rds::EmpAntesPto,
         .columnas = {{"AP_FOLIO", "#"},
                      {"AP_PUESTO", "Puesto"},
                      {"AP_EMPRESA", "Empresa"},
                      {"AP_FEC_INI", "Del"},
                      {"AP_FEC_FIN", "Al"}}},
        {.clase = "HisIncapaci",
         .caption = "Historial de Incapacidades",
         .derecho = 19,
         .ayuda = 10133,
         .rds = Rds::HisIncapaci,
         .columnas = {{"IN_FEC_INI", "Fecha"},
                      {"IN_DIAS", "Días"},
                      {"IN_FEC_FIN", "Regresa"},
                      {"TB_ELEMENT", "Tipo"},
                      {"IN_NUMERO", "Número"},
                      {"IN_COMENTA", "Observaciones"}},
         .agrupables = {"TB_ELEMENT"},
         .entidadForma = 29,
         .lookups = {"cdsIncidencias"},
         .usuarios = true,
         .dialogoDelDataSet = true},
        {.clase = "HisPermisos",
         .caption = "Historial de Permisos",
         .derecho = 20,
         .ayuda = 10134,
         .rds = Rds::HisPermiso,
         .columnas = {{"PM_FEC_INI", "Fecha"},
                      {"PM_DIAS", "Días"},
                      {"PM_FEC_FIN", "Regresa"},
                      {"PM_CLASIFI", "Clase"},
                      {"TB_ELEMENT", "Tipo"},
                      {"PM_NUMERO", "Referencia"},
                      {"PM_COMENTA", "Observaciones"}},
         .agrupables = {"PM_CLASIFI", "TB_ELEMENT"},
         .entidadForma = 55,
         .lookups = {"cdsIncidencias"},
         .usuarios = true,
         .dialogoDelDataSet = true},
        {.clase = "HisAhorros",
         .caption = "Historial de Ahorros",
         .derecho = 24,
         .ayuda = 10141,
         .rds = Rds::HisAhorros,
         .columnas = {{"AH_TIPO", "Tipo"},
                      {"TB_ELEMENT", "Descripción"},
                      {"AH_FECHA", "Inicio"},
                      {"AH_NUMERO", "Número"},
                      {"AH_SALDO", "Ahorrado"},
                      {"AH_STATUS", "Status"},
                      {"AH_SUB_CTA", "Subcuenta"}},
         .lookups = {"cdsTAhorro"},
         .usuarios = true,
         .dialogoDelDataSet = true,
         .ajustaAlEditar = true,
         .hayDialogo = [](DmRecursos &dm) { return bool(dm.estado<EstadoPrestamos>().abreEdicionAhorro); }},
        {.clase = "HisPrestamos",
         .caption = "Historial de Préstamos",
         .derecho = 25,
         .ayuda = 10142,
         .rds = Rds::HisPrestamos,
         .columnas = {{"PR_FECHA", "Inicio"},
                      {"PR_TIPO", "Tipo"},
                      {"TB_ELEMENT", "Descripción"},
                      {"PR_REFEREN", "Referencia"},
                      {"PR_MONTO", "Prestado"},
                      {"PR_SALDO", "Saldo"},
                      {"PR_STATUS", "Status"},
                      {"PR_SUB_CTA", "Subcuenta"},
                      {"PR_OBSERVA", "Observaciones"}},
         .agrupables = {"TB_ELEMENT"},
         .lookups = {"cdsTPresta"},
         .usuarios = true,
         .dialogoDelDataSet = true,
         .ajustaAlEditar = true,
         .antesDeConectar = [](DmRecursos &dm) { dm.kardex().setOrdenPrestamo(OrdenKardex::eokDescendente); },
         .hayDialogo = [](DmRecursos &dm) { return bool(dm.estado<EstadoPrestamos>().abreEdicionPrestamo); }},
        {.clase = "HisAcumulados",
         .caption = "Historial de Acumulados",
         .derecho = 26,
         .ayuda = 10143,
         .rds = Rds::HisAcumulados,
         .columnas = columnasAcumulados(),
         .cuentaRegistros = false,
         .lookups = {"cdsConceptos"},
         .dialogoDelDataSet = true},
        {.clase = "HisNominas",
         .caption = "Historial de Nóminas",
         .derecho = 27,
         .ayuda = 10144,
         .rds = Rds::HisNominas,
         .columnas = {{"PE_TIPO", "Nómina"},
                      {"PE_NUMERO", "Número"},
                      {"NO_HORAS", "Horas"},
                      {"NO_EXTRAS", "Extras"},
                      {"NO_PERCEPC", "Percepciones"},
                      {"NO_DEDUCCI", "Deducciones"},
                      {"NO_NETO", "Neto"},
                      {"NO_FEC_PAG", "Pagado"},
                      {"NO_USR_PAG", "Capturó"}},
         .cuentaRegistros = false,
         .sinAgregar = "No se puede agregar al Historial de Nóminas",
         .dialogoDelDataSet = true},
        {.clase = "HisPensionesAlimenticias",
         .caption = "Pensiones Alimenticias",
         .derecho = 654,
         .ayuda = 10020219,
         .rds = Rds::HisPensionesAlimenticias,
         .columnas = {{"PS_ORDEN", "Orden"},
                      {"PS_FECHA", "Fecha"},
                      {"PS_EXPEDIE", "Expediente"},
                      {"PS_BENEFIC", "Beneficiario"},
                      {"US_DESCRIP", "Modificó"},
                      {"PS_ACTIVA", "Activo"}},
         .cuentaRegistros = false,
         .usuarios = true,
         .dialogoDelDataSet = true},
        {.clase = "HisSegurosGastosMedicos",
         .caption = "Seguros de Gastos Médicos",
         .derecho = 660,
         .ayuda = 10020220,
         .rds = Rds::HisSGM,
         .columnas = {{"PM_CODIGO", "Póliza"},
                      {"PM_DESCRIP", "Descripción"},
                      {"PV_REFEREN", "Vigencia"},
                      {"EP_ORDEN", "Orden"},
                      {"EP_TIPO", "Tipo"},
                      {"PA_RELACIO", "Pariente"},
                      {"EP_CERTIFI", "Certificado"},
                      {"EP_FEC_INI", "Inicio"},
                      {"EP_FEC_FIN", "Fin"},
                      {"EP_STATUS", "Status"}},
         .agrupables = {"PM_CODIGO", "PV_REFEREN", "EP_STATUS"},
         .lookups = {"cdsSegGastosMed"},
         .usuarios = true,
         .dialogoDelDataSet = true,
         .ajustaAlEditar = true},
        {.clase = "HisEvaluaCompeten",
         .caption = "Competencias Evaluadas",
         .derecho = 694,
         .ayuda = 10020280,
         .rds = Rds::HisCompEvalua,
         .columnas = {{"CC_CODIGO", "Competencia"},
                      {"TB_ELEMENT", "Descripción"},
                      {"NC_NIVEL", "Nivel"},
                      {"EC_FECHA", "Fecha"},
                      {"RC_FEC_INI", "Revisión"},
                      {"EC_COMENT", "Comentario"},
                      {"US_DESCRIP", "Evaluó"}},
         .agrupables = {"CC_CODIGO"},
         .lookups = {"cdsCompetencias"},
         .usuarios = true,
         .dialogoDelDataSet = true,
         .ajustaAlEditar = true},
        {.clase = "HisCompetencias",
         .caption = "Competencias del Empleado",
         .derecho = 694,
         .ayuda = 10020280,
         .rds = Rds::HisCompeten,
         .columnas = {{"CC_CODIGO", "Competencia"},
                      {"TB_ELEMENT", "Descripción"},
                      {"NC_NIVEL", "Nivel"},
                      {"ECC_FECHA", "Fecha"},
                      {"RC_FEC_INI", "Revisión"},
                      {"ECC_COMENT", "Comentario"},
                      {"US_DESCRIP", "Modificó"}},
         .lookups = {"cdsCompetencias"},
         .usuarios = true,
         .dialogoDelDataSet = true,
         .ajustaAlEditar = true},
        {.clase = "EmpDocumento",
         .caption = "Consulta de Documentos",
         .derecho = 629,
         .ayuda = 1000004,
         .rds = Rds::Documento,
         .columnas = {{"DO_TIPO", "Tipo"}, {"DO_NOMBRE", "Nombre"}, {"DO_EXT", "Tipo de Archivo"}},
         .agrupables = {"DO_TIPO", "DO_NOMBRE", "DO_EXT"},
         .usuarios = true,
         .verDocumento = true},
    };
    return paginas;
}

EmpGridPagina::EmpGridPagina(DmRecursos &dm, const PaginaGridEmpleado &pagina, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_pagina(pagina)
{
    setObjectName(QString::fromLatin1(pagina.clase));
    setWindowTitle(QString::fromUtf8(pagina.caption));
    setIndexDerechos(pagina.derecho);
    setContextoAyuda(this, pagina.ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(720, 420);
    if (pagina.verDocumento) {
        auto *panel = new QWidget(areaCliente());
        auto *fila = new QHBoxLayout(panel);
        fila->setContentsMargins(4, 4, 4, 4);
        auto *ver = new QPushButton(QStringLiteral("Ver Documento"), panel);
        ver->setObjectName(QStringLiteral("btnVerDocumento"));
        fila->addWidget(ver);
        fila->addStretch(1);
        if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
            vertical->insertWidget(0, panel);
        }
        m_verDocumento = popupMenu()->addAction(QStringLiteral("Ver Documento..."));
        m_verDocumento->setObjectName(QStringLiteral("VerDocumento"));
        connect(ver, &QPushButton::clicked, this, enSlot(this, [this] { verDocumento(); }));
        connect(m_verDocumento, &QAction::triggered, this, enSlot(this, [this] { verDocumento(); }));
    }
}

void EmpGridPagina::verDocumento()
{
    RegistrosPersonales(m_dm).abreDocumentoExpediente();
}

VelaClientDataSet &EmpGridPagina::historia() const
{
    return m_dm.dataSet(m_pagina.rds);
}

bool EmpGridPagina::conDialogo() const
{
    if (m_pagina.hayDialogo && !m_pagina.hayDialogo(m_dm)) {
        return false;
    }
    return m_pagina.dialogoDelDataSet || RegistrosPersonales(m_dm).hayEdicion(historia().name());
}

bool EmpGridPagina::puedeAgregar(QString &mensaje) const
{
    if (m_pagina.sinAgregar != nullptr) {
        mensaje = QString::fromUtf8(m_pagina.sinAgregar);
        return false;
    }
    if (m_pagina.soloLectura != nullptr) {
        mensaje = QString::fromUtf8(m_pagina.soloLectura);
        return false;
    }
    return BaseGridLectura::puedeAgregar(mensaje);
}

bool EmpGridPagina::puedeBorrar(QString &mensaje) const
{
    if (m_pagina.soloLectura != nullptr) {
        mensaje = QString::fromUtf8(m_pagina.soloLectura);
        return false;
    }
    return BaseGridLectura::puedeBorrar(mensaje);
}

bool EmpGridPagina::puedeModificar(QString &mensaje) const
{
    if (m_pagina.soloLectura != nullptr) {
        mensaje = QString::fromUtf8(m_pagina.soloLectura);
        return false;
    }
    return BaseGridLectura::puedeModificar(mensaje);
}

void EmpGridPagina::imprimirForma()
{
    if (m_pagina.entidadForma == 0) {
        BaseGridLectura::imprimirForma();
        return;
    }
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos para Imprimir"), 0);
        return;
    }
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    s.imprimeFormaRegistro(m_pagina.entidadForma, ds);
}

void EmpGridPagina::conectaDatos()
{
    const ContextoRecursos &c = m_dm.contexto();
    for (const char *nombre : m_pagina.lookups) {
        const QString n = QString::fromLatin1(nombre);
        VelaClientDataSet *lookup = c.lookupTablas ? c.lookupTablas(n) : nullptr;
        if (lookup == nullptr && c.dataSetCatalogos) {
            lookup = c.dataSetCatalogos(n);
        }
        if (lookup != nullptr) {
            lookup->conectar();
        }
    }
    if (m_pagina.usuarios && m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    if (m_pagina.antesDeConectar) {
        m_pagina.antesDeConectar(m_dm);
    }
    historia().conectar();
    enlaza();
    if (m_verDocumento != nullptr) {
        m_verDocumento->setVisible(!historia().isEmpty());
    }
}

void EmpGridPagina::enlaza()
{
    VelaClientDataSet &ds = historia();
    muestraColumnas(*this, ds, m_pagina.columnas);
    grid()->setAgrupamiento(!m_pagina.agrupables.empty());
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QString nombre = ds.fieldAt(i).fieldName();
        bool agrupable = false;
        for (const char *a : m_pagina.agrupables) {
            agrupable = agrupable || nombre == QLatin1String(a);
        }
        grid()->setAgrupable(nombre, agrupable);
    }
    if (!m_sumatoria && m_pagina.cuentaRegistros && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(
            grid()->tableModel()->columnOf(QString::fromLatin1(m_pagina.columnas.front().first)), 0,
            QString(), TipoSumatoria::Registros);
        if (m_pagina.columnaSuma != nullptr) {
            const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(m_pagina.columnaSuma));
            if (columna >= 0) {
                creaColumnaSumatoria(columna, 2, QString::fromUtf8(m_pagina.textoSuma), TipoSumatoria::Suma);
            }
        }
    }
}

void EmpGridPagina::refrescaDatos()
{
    historia().refrescar();
    enlaza();
    if (m_pagina.dialogoDelDataSet) {
        doBestFit();
    }
}

void EmpGridPagina::agregar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    historia().agregar();
    if (m_pagina.ajustaAlEditar) {
        doBestFit();
    }
}

void EmpGridPagina::modificar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    historia().modificar();
    if (m_pagina.ajustaAlEditar) {
        doBestFit();
    }
}

void EmpGridPagina::borrar()
{
    historia().borrar();
    if (m_pagina.dialogoDelDataSet) {
        enlaza();
        doBestFit();
    }
}

void EmpGridPagina::showEvent(QShowEvent *event)
{
    if (!m_pagina.verDocumento) {
        applyMinWidth();
    }
    BaseGridLectura::showEvent(event);
}

} // namespace cardo
