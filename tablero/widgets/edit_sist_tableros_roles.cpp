/*
 * Lets the user pick a board, a role and a company and saves them as an active assignment. The
 * constructor reads the options into two "Llave=Descripcion" lists, showEvent selects the starting
 * entries, and accept turns the combo positions back into keys for DmTablerosRoles. The lists keep
 * the entry of all at position 0 and the combos do not, so the two numberings differ by one
 * throughout.
 */
#include "tablero/widgets/edit_sist_tableros_roles.h"

#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "tablero/dm_tableros_roles.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QLabel>

namespace cardo {

namespace {

const QString kEditRolesCaption = QStringLiteral("Agregar Rol - Tablero");
const QString kEditRolesSinEmpresa = QStringLiteral("Se debe seleccionar la empresa");
const QString kEditRolesSinTablero = QStringLiteral("Se debe seleccionar el tablero");
const QString kEditRolesSinRol = QStringLiteral("Se debe seleccionar el rol");

// The key of the list entry at a position; empty outside the list.
QString editRolesLlave(const QStringList &lista, int posicion)
{
    if (posicion < 0 || posicion >= lista.size()) {
        return {};
    }
    // Takes what precedes the first equals sign: "3=Ventas" gives "3", and a further sign in the
    // description does no harm.
    return lista.at(posicion).section(QLatin1Char('='), 0, 0);
}

} // namespace

EditSistTablerosRoles::EditSistTablerosRoles(DmCliente &cliente, DmTablerosRoles &datos, QWidget *parent)
    : VelaDlgModal(parent)
    , m_cliente(cliente)
    , m_datos(datos)
{
    setObjectName(QStringLiteral("EditSistTablerosRoles"));
    setWindowTitle(kEditRolesCaption);
    setContextoAyuda(this, 394004);
    auto *forma = new QFormLayout(areaCliente());
    m_tablero = new VelaKeyCombo(areaCliente());
    m_tablero->setObjectName(QStringLiteral("Tablero"));
    m_rol = new VelaKeyLookup(areaCliente());
    m_rol->setObjectName(QStringLiteral("RO_CODIGO"));
    m_rol->setToolTip(QStringLiteral("Rol"));
    m_rol->setOpcional(false);
    m_empresa = new VelaKeyCombo(areaCliente());
    m_empresa->setObjectName(QStringLiteral("Empresa"));
    m_empresa->setMinimumWidth(260);
    forma->addRow(QStringLiteral("Tablero:"), m_tablero);
    forma->addRow(QStringLiteral("Rol:"), m_rol);
    forma->addRow(QStringLiteral("Empresa:"), m_empresa);

    m_datos.cdsRoles().conectar();
    m_rol->setLookupDataset(&m_datos.cdsRoles());
    // Must come before the two refreshes, because the reads look at this flag. Without the entry
    // of all at the head, mid(1) below would drop a real company and a real board.
    m_datos.setTableroGlobal(true);
    m_datos.cdsTREmpresa().refrescar();
    m_datos.cdsTRTablero().refrescar();
    // llenarLista starts at the current row, so each set is rewound first.
    m_datos.cdsTREmpresa().first();
    DmTablerosRoles::llenarLista(m_listaEmpresa, m_datos.cdsTREmpresa());
    m_datos.cdsTRTablero().first();
    DmTablerosRoles::llenarLista(m_listaTablero, m_datos.cdsTRTablero());
    // The combos leave out the entry of all: a combo position is the list position less one.
    m_empresa->setLista(m_listaEmpresa.mid(1));
    m_tablero->setLista(m_listaTablero.mid(1));
}

// m_iTablero and m_iEmpresa are list positions, where 0 means none given. The board then defaults
// to the first real one and the company to the client's own, compared by code without regard to
// case.
void EditSistTablerosRoles::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_rol->setLlave(QString());
    if (m_iTablero == 0) {
        m_iTablero = 1;
    }
    if (m_iEmpresa == 0) {
        // Starts at 1 to pass over the entry of all.
        for (int i = 1; i < m_listaEmpresa.size(); ++i) {
            if (editRolesLlave(m_listaEmpresa, i).compare(m_cliente.compania(), Qt::CaseInsensitive) == 0) {
                m_iEmpresa = i;
                break;
            }
        }
    }
    m_tablero->setCurrentIndex(m_iTablero - 1);
    // If no company matched, the position is still 0 and the index becomes -1: nothing is
    // selected, and accept will ask for a company.
    m_empresa->setCurrentIndex(m_iEmpresa - 1);
    m_rol->setLlave(m_sRol);
}

void EditSistTablerosRoles::accept()
{
    // The result stays at 0 until the save succeeds. The checks then stop at the first missing
    // choice and put the focus on its control.
    setResult(0);
    if (m_empresa->currentIndex() < 0) {
        dialogoAdvertencia(kEditRolesCaption, kEditRolesSinEmpresa, 0, MsgDlgBtn::mbOK);
        m_empresa->setFocus();
        return;
    }
    if (m_tablero->currentIndex() < 0) {
        dialogoAdvertencia(kEditRolesCaption, kEditRolesSinTablero, 0, MsgDlgBtn::mbOK);
        m_tablero->setFocus();
        return;
    }
    const QString rol = m_rol->llave();
    if (rol.trimmed().isEmpty()) {
        dialogoAdvertencia(kEditRolesCaption, kEditRolesSinRol, 0, MsgDlgBtn::mbOK);
        m_rol->editLlave()->setFocus();
        return;
    }
    // Combo position 0 is list position 1, hence the added one.
    const int tablero = editRolesLlave(m_listaTablero, m_tablero->currentIndex() + 1).toInt();
    const QString empresa = editRolesLlave(m_listaEmpresa, m_empresa->currentIndex() + 1);
    const auto graba = [&] { m_datos.grabaTableroRoles(tablero, empresa, rol, QStringLiteral("S")); };
    // The dialog closes only when atrapaError returns true; otherwise it stays open with the
    // choices still in place.
    if (atrapaError(QString::fromUtf8(kTablerosRolesGrabaCaption), graba)) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
