#include "sistema/widgets/emp_datos_usuario.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpDatosUsuarioCaption = "Usuario";

int eduEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

QString eduTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString().trimmed();
}

// The codes of a field over every row, joined with commas.
QString eduCodigos(ClientDataSet &ds, const char *campo)
{
    QStringList codigos;
    if (ds.isActive()) {
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString codigo = eduTexto(ds, campo);
            if (!codigo.isEmpty()) {
                codigos.append(codigo);
            }
        }
    }
    return codigos.join(QLatin1Char(','));
}

QLabel *eduLista(const QString &nombre, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(200);
    return l;
}

} // namespace

EmpDatosUsuario::EmpDatosUsuario(DmSistema &dm, ServiciosEmpDatosUsuario servicios, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kEmpDatosUsuarioCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout());
    if (vertical == nullptr) {
        vertical = new QVBoxLayout(areaCliente());
    }
    m_panelNoUsuario = new QWidget(areaCliente());
    m_panelNoUsuario->setObjectName(QStringLiteral("PanelNoUsuario"));
    auto *mensaje = new QVBoxLayout(m_panelNoUsuario);
    m_mensaje = new QLabel(m_panelNoUsuario);
    m_mensaje->setObjectName(QStringLiteral("MensajeNoUsuario"));
    m_mensaje->setAlignment(Qt::AlignCenter);
    QFont grande = m_mensaje->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    m_mensaje->setFont(grande);
    mensaje->addWidget(m_mensaje);
    vertical->addWidget(m_panelNoUsuario);

    m_panelEmpleado = new QWidget(areaCliente());
    m_panelEmpleado->setObjectName(QStringLiteral("PanelEmpleado"));
    auto *rejilla = new QGridLayout(m_panelEmpleado);
    const auto caja = [this](QGroupBox *grupo, QGridLayout *g, int fila, int columna, const char *caption,
                             const char *campo) {
        auto *texto = new VelaDBTextBox(grupo);
        texto->setObjectName(QLatin1String(campo));
        texto->setDataSource(dataSource());
        texto->setDataField(QLatin1String(campo));
        texto->setMinimumWidth(120);
        auto *etiqueta = new QLabel(QString::fromUtf8(caption), grupo);
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(etiqueta, fila, columna * 2);
        g->addWidget(texto, fila, columna * 2 + 1);
    };
    auto *usuario = new QGroupBox(QStringLiteral(" Usuario "), m_panelEmpleado);
    auto *gu = new QGridLayout(usuario);
    caja(usuario, gu, 0, 0, "Usuario:", "US_CODIGO");
    caja(usuario, gu, 0, 1, "", "US_CORTO");
    caja(usuario, gu, 1, 0, "Grupo:", "GR_CODIGO");
    m_grupo = new QLabel(usuario);
    m_grupo->setObjectName(QStringLiteral("GR_DESCRIP"));
    gu->addWidget(m_grupo, 1, 2, 1, 2);
    caja(usuario, gu, 2, 0, "Teléfono:", "US_LUGAR");
    caja(usuario, gu, 3, 0, "Usuario del dominio:", "US_DOMAIN");
    caja(usuario, gu, 4, 0, "Usa Qtz:", "US_USA_QTZ");
    caja(usuario, gu, 4, 1, "Activo:", "US_ACTIVO");
    caja(usuario, gu, 5, 0, "Acceso a CARDO:", "US_A_CARDO");
    rejilla->addWidget(usuario, 0, 0);
    auto *acceso = new QGroupBox(QStringLiteral(" Acceso Al Sistema "), m_panelEmpleado);
    auto *ga = new QGridLayout(acceso);
    caja(acceso, ga, 0, 0, "Ultima Entrada:", "US_FEC_IN");
    caja(acceso, ga, 1, 0, "Ultima Salida:", "US_FEC_OUT");
    caja(acceso, ga, 2, 0, "Ultima Suspensión:", "US_FEC_SUS");
    caja(acceso, ga, 3, 0, "Ultima Máquina:", "US_MAQUINA");
    caja(acceso, ga, 4, 0, "Prohibir:", "US_BLOQUEA");
    caja(acceso, ga, 5, 0, "Dentro del Sistema:", "US_DENTRO");
    rejilla->addWidget(acceso, 0, 1);
    auto *operacion = new QGroupBox(QString::fromUtf8(" Operación "), m_panelEmpleado);
    auto *go = new QGridLayout(operacion);
    caja(operacion, go, 0, 0, "Formato de Reportes:", "US_FORMATO");
    caja(operacion, go, 1, 0, "Correo empresarial:", "US_EMAIL");
    m_reportes = eduLista(QStringLiteral("Reportes"), operacion);
    m_roles = eduLista(QStringLiteral("Roles"), operacion);
    go->addWidget(new QLabel(QStringLiteral("Reportes a Recibir:"), operacion), 2, 0, Qt::AlignRight);
    go->addWidget(m_reportes, 2, 1);
    go->addWidget(new QLabel(QStringLiteral("Roles:"), operacion), 3, 0, Qt::AlignRight);
    go->addWidget(m_roles, 3, 1);
    rejilla->addWidget(operacion, 1, 0);
    auto *supervisores = new QGroupBox(QStringLiteral("Supervisores"), m_panelEmpleado);
    auto *gs = new QGridLayout(supervisores);
    m_supervisores = eduLista(QStringLiteral("Supervisores"), supervisores);
    m_areas = eduLista(QStringLiteral("Areas"), supervisores);
    m_superSupervisores = eduLista(QStringLiteral("SuperSupervisores"), supervisores);
    m_linea = eduLista(QStringLiteral("Linea"), supervisores);
    const std::pair<const char *, QLabel *> listas[] = {{"Supervisores:", m_supervisores},
                                                        {"Areas:", m_areas},
                                                        {"Supervisor de supervisores:", m_superSupervisores},
                                                        {"Linea:", m_linea}};
    int fila = 0;
    for (const auto &[caption, label] : listas) {
        gs->addWidget(new QLabel(QString::fromUtf8(caption), supervisores), fila, 0, Qt::AlignRight);
        gs->addWidget(label, fila++, 1);
    }
    rejilla->addWidget(supervisores, 1, 1);
    rejilla->setRowStretch(2, 1);
    vertical->addWidget(m_panelEmpleado, 1);
    m_panelEmpleado->hide();
}

QString EmpDatosUsuario::lista(const QString &nombre) const
{
    const auto *l = findChild<QLabel *>(nombre);
    return l == nullptr ? QString() : l->text();
}

int EmpDatosUsuario::usuarioEmpleado() const
{
    const ClientDataSet *empleado = m_servicios.empleado ? m_servicios.empleado() : nullptr;
    if (empleado == nullptr || !empleado->isActive()) {
        return 0;
    }
    if (empleado->findField(QStringLiteral("US_CODIGO")) != nullptr) {
        return eduEntero(*empleado, "US_CODIGO");
    }
    // The users of every group say which user stands for the employee.
    const QString compania = m_servicios.compania ? m_servicios.compania() : QString();
    VelaLookupDataSet &todos = m_dm.cdsUsuariosLookup();
    todos.conectar();
    return todos.locate(QStringLiteral("CM_CODIGO;CB_CODIGO"),
                        {OleVariant(compania), OleVariant(eduEntero(*empleado, "CB_CODIGO"))})
               ? eduEntero(todos, "US_CODIGO")
               : 0;
}

void EmpDatosUsuario::conectaDatos()
{
    dataSource()->setDataSet(nullptr);
    VelaLookupDataSet &usuarios = m_dm.cdsUsuarios();
    usuarios.conectar();
    const ClientDataSet *empleado = m_servicios.empleado ? m_servicios.empleado() : nullptr;
    const int numero = empleado != nullptr && empleado->isActive() ? eduEntero(*empleado, "CB_CODIGO") : 0;
    const QString compania = m_servicios.compania ? m_servicios.compania() : QString();
    const bool filtrado = usuarios.isFiltered();
    usuarios.setFiltered(false);
    const auto restaura = qScopeGuard([&usuarios, filtrado] { usuarios.setFiltered(filtrado); });
    if (usuarioEmpleado() != 0) {
        m_conDerechos = usuarios.locate(QStringLiteral("CM_CODIGO;CB_CODIGO"),
                                        {OleVariant(compania), OleVariant(numero)});
        if (!m_conDerechos) {
            m_mensaje->setText(QStringLiteral("El usuario no tiene derecho a ver datos de este empleado"));
        }
    } else {
        m_conDerechos = true;
        m_mensaje->setText(QStringLiteral("El empleado no tiene acceso a Sistema Cardo"));
    }
    const bool conUsuario = m_conDerechos && usuarioEmpleado() != 0;
    m_panelEmpleado->setVisible(conUsuario);
    m_panelNoUsuario->setVisible(!conUsuario);
    if (conUsuario) {
        muestraListas();
        dataSource()->setDataSet(&usuarios);
    }
}

void EmpDatosUsuario::muestraListas()
{
    const int usuario = eduEntero(m_dm.cdsUsuarios(), "US_CODIGO");
    QString codigo;
    QString descripcion;
    m_dm.obtieneDescripcionPadre(eduEntero(m_dm.cdsUsuarios(), "GR_CODIGO"), codigo, descripcion);
    m_grupo->setText(descripcion);
    m_reportes->clear();
    m_linea->clear();
    m_dm.obtenerUsuarioSupervisores(usuario);
    m_supervisores->setText(eduCodigos(m_dm.cdsUserSuper(), "CB_NIVEL"));
    m_superSupervisores->setText(eduCodigos(m_dm.cdsUserSuperSuper(), "CB_NIVEL"));
    DmSistema::ListaSeleccion areas;
    m_dm.cargaListaAreas(areas);
    QStringList asignadas;
    for (const DmSistema::ElementoSeleccion &e : areas) {
        if (e.marca > 0) {
            asignadas.append(e.codigo());
        }
    }
    m_areas->setText(asignadas.join(QLatin1Char(',')));
    QString mensaje;
    ClientDataSet *nivel = m_servicios.nivelCosteo ? m_servicios.nivelCosteo() : nullptr;
    if (nivel != nullptr && m_servicios.hayTransferencia && m_servicios.hayTransferencia(mensaje)) {
        DmSistema::ListaSeleccion centros;
        m_dm.cargaListaCCosto(centros, true, *nivel,
                              m_servicios.nombreCosteo ? m_servicios.nombreCosteo() : QString());
        QStringList marcados;
        for (const DmSistema::ElementoSeleccion &e : centros) {
            if (e.marca > 0) {
                marcados.append(e.codigo());
            }
        }
        m_linea->setText(marcados.join(QLatin1Char(',')));
    }
    VelaLookupDataSet &roles = m_dm.cdsUserRoles();
    roles.refrescar();
    m_roles->setText(eduCodigos(roles, "RO_CODIGO"));
}

void EmpDatosUsuario::refrescaDatos()
{
    m_dm.cdsUsuarios().refrescar();
    reconecta();
}

void EmpDatosUsuario::reconecta()
{
    atrapaError(windowTitle(), [this] { conectaDatos(); });
}

bool EmpDatosUsuario::puedeAgregar(QString &mensaje) const
{
    if (!m_conDerechos || !checkDerechos(kBitAlta)) {
        mensaje = QStringLiteral("No tiene derechos para dar Acceso al Empleado");
        return false;
    }
    if (usuarioEmpleado() != 0) {
        mensaje = QStringLiteral("El Empleado ya tiene Acceso a Sistema Cardo");
        return false;
    }
    return true;
}

bool EmpDatosUsuario::puedeBorrar(QString &mensaje) const
{
    if (!m_conDerechos || !checkDerechos(kBitBaja)) {
        mensaje = QStringLiteral("No tiene derechos para Borrar Acceso al Empleado");
        return false;
    }
    if (usuarioEmpleado() == 0) {
        mensaje = QStringLiteral("El Empleado no tiene Acceso a Sistema Cardo");
        return false;
    }
    return true;
}

bool EmpDatosUsuario::puedeModificar(QString &mensaje) const
{
    if (!m_conDerechos || !checkDerechos(kBitModificacion)) {
        mensaje = QStringLiteral("No tiene derechos para Modificar Acceso al Empleado");
        return false;
    }
    if (usuarioEmpleado() == 0) {
        mensaje = QStringLiteral("El Empleado no tiene Acceso a Sistema Cardo");
        return false;
    }
    return true;
}

bool EmpDatosUsuario::puedeImprimir(QString &mensaje) const
{
    if (!m_conDerechos || !checkDerechos(kBitImpresion)) {
        mensaje = QStringLiteral("No tiene derechos para Imprimir Acceso al Empleado");
        return false;
    }
    return true;
}

void EmpDatosUsuario::agregar()
{
    const auto reconectaAlFinal = qScopeGuard([this] { reconecta(); });
    if (dialogoConfirma(windowTitle(), QStringLiteral("¿ Desea darle Acceso a Sistema Cardo al Empleado ?"),
                        0, MsgDlgBtn::mbYes) &&
        m_servicios.agregaEmpleadoUsuario) {
        m_servicios.agregaEmpleadoUsuario();
    }
}

void EmpDatosUsuario::borrar()
{
    const auto reconectaAlFinal = qScopeGuard([this] { reconecta(); });
    if (dialogoConfirma(windowTitle(),
                        QStringLiteral("¿ Desea quitarle el Acceso a Sistema Cardo al Empleado ?"), 0,
                        MsgDlgBtn::mbNo)) {
        const ClientDataSet *empleado = m_servicios.empleado ? m_servicios.empleado() : nullptr;
        const CursorEspera espera;
        m_dm.bajaUsuario(empleado != nullptr ? eduEntero(*empleado, "CB_CODIGO") : 0, true);
    }
}

void EmpDatosUsuario::modificar()
{
    const auto reconectaAlFinal = qScopeGuard([this] { reconecta(); });
    m_dm.modificaUsuarios(false);
}

} // namespace cardo
