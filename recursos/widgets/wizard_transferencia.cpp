/*
 * Builds and runs the wizard that sends one employee of the open company to another one. The
 * constructor lays out the page and ties the lookups to handlers that keep the new number, the
 * kardex types and the enabled state in step with what is chosen. On a forward move beforeMove
 * checks the page; cargaParametros then turns the controls into process parameters, summary lines
 * and the target company's record, and ejecutarWizard hands the parameters and that record to the
 * process starter. The lookup data sets are shared state: a key has to be looked up before its row
 * is read, because lookupKey is what places the data set on it.
 */
#include "recursos/widgets/wizard_transferencia.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "session/dm_cliente.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kTransferenciaArrancador = "Transferencia";
const char *const kTransferenciaAdvertencia =
    "Al ejecutar el proceso se transferirán los registros de los empleados a la empresa indicada.";

// Doubles inner quotes so that a code can sit inside a filter expression: A'1 becomes 'A''1', and
// an empty text becomes ''.
QString transferenciaComillas(const QString &texto)
{
    return QStringLiteral("'") + QString(texto).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
}

// An inactive data set and a missing field both give an empty string, so callers need no checks of
// their own but cannot tell these cases from an empty value.
QString transferenciaTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f != nullptr ? f->asString() : QString();
}

} // namespace

WizardTransferencia::WizardTransferencia(ContextoWizardRecursos contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    setObjectName(QStringLiteral("WizardRecursos%1").arg(kProceso));
    setWindowTitle(QStringLiteral("Transferencia de Empleado"));
    setProperty("ayuda", 11610);
    setEncabezado(
        paginaParametros(), QStringLiteral("Transferencia de Empleado"),
        QString::fromUtf8("Mediante este proceso puede Transferir el registro de un empleado a otra "
                          "Empresa junto con sus datos relacionados."));
    setGlobal(m_contexto.global);

    auto *cuerpo = new QVBoxLayout(paginaParametros());
    cuerpo->setContentsMargins(16, 10, 16, 10);
    // Returns the form layout, not the box; callers get the box back through parentWidget() and
    // use it as the parent of their controls.
    const auto grupo = [&](const char *titulo) {
        auto *caja = new QGroupBox(QString::fromUtf8(titulo), paginaParametros());
        cuerpo->addWidget(caja);
        auto *forma = new QFormLayout(caja);
        forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        forma->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        return forma;
    };
    // The buddy is the lookup's key edit, so the label's & shortcut puts the focus where the code
    // is typed.
    const auto etiqueta = [](const char *texto, QWidget *socio, QWidget *padre) {
        auto *label = new QLabel(QString::fromUtf8(texto), padre);
        label->setBuddy(socio);
        return label;
    };

    QFormLayout *origen = grupo(" Empleado a Transferir ");
    m_empleadoSource = new VelaKeyLookup(origen->parentWidget());
    m_empleadoSource->setObjectName(QStringLiteral("EmpleadoSource"));
    origen->addRow(etiqueta("&Número:", m_empleadoSource->editLlave(), origen->parentWidget()),
                   m_empleadoSource);

    QFormLayout *destino = grupo(" Transferir a Empresa ");
    QWidget *caja = destino->parentWidget();
    m_empresaTarget = new VelaKeyLookup(caja);
    m_empresaTarget->setObjectName(QStringLiteral("EmpresaTarget"));
    destino->addRow(etiqueta("&Empresa:", m_empresaTarget->editLlave(), caja), m_empresaTarget);
    m_empleadoTarget = new QLineEdit(caja);
    m_empleadoTarget->setObjectName(QStringLiteral("EmpleadoTarget"));
    // At most nine digits can be typed, so the largest entry, 999999999, still fits the int that
    // cargaParametros converts it to.
    m_empleadoTarget->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_empleadoTarget));
    m_empleadoTarget->setMaximumWidth(100);
    destino->addRow(etiqueta("No. de Empleado N&uevo:", m_empleadoTarget, caja), m_empleadoTarget);
    m_chkTipoKardex = new QCheckBox(QString::fromUtf8("&Agrega Kardex con información de origen"), caja);
    m_chkTipoKardex->setObjectName(QStringLiteral("chkTipoKardex"));
    destino->addRow(QString(), m_chkTipoKardex);
    m_tipoKardex = new VelaKeyLookup(caja);
    m_tipoKardex->setObjectName(QStringLiteral("TipoKardex"));
    m_tipoKardex->setFiltro(QStringLiteral("TB_SISTEMA='N'"));
    m_tipoKardexLbl = etiqueta("&Tipo de Kardex:", m_tipoKardex->editLlave(), caja);
    destino->addRow(m_tipoKardexLbl, m_tipoKardex);
    cuerpo->addStretch(1);

    // The previous kind is saved before it is replaced, since the client is shared with the rest
    // of the program and the destructor has to put it back.
    if (DmCliente *cliente = m_contexto.cliente) {
        // While the wizard is open the employee lookup is the transfer's kind.
        m_tipoLookupAnterior = int(cliente->tipoLookup());
        cliente->setTipoLookupEmpleado(TipoLookupEmpleado::eLookEmpTransfer);
        m_empleadoSource->setLookupDataset(&cliente->cdsEmpleadoLookUp());
    }
    m_empresaTarget->setLookupDataset(m_contexto.empresas);
    m_empresaTarget->setFiltro(filtroEmpresas());

    connect(m_empleadoSource, &VelaKeyLookup::validLookup, this, [this] { cambiaEmpleado(); });
    // Both signals of the target lookup lead to cambiaEmpresa, which returns at once when the
    // types of that company are already loaded, so a double notice costs nothing.
    connect(m_empresaTarget, &VelaKeyLookup::validLookup, this, [this] { cambiaEmpresa(); });
    connect(m_empresaTarget, &VelaKeyLookup::validKey, this, [this] { cambiaEmpresa(); });
    // Unchecking also drops the chosen type, so a type picked earlier does not come back when the
    // box is checked again.
    connect(m_chkTipoKardex, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_tipoKardex->setLlave(QString());
        }
        actualizaKardex();
    });
    // Sets the starting state by the same rule as later changes: with no target company yet, the
    // check box, the type lookup and its label are disabled.
    actualizaKardex();
    setParametrosControl(m_empleadoSource->editLlave());
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
}

// Gives the client back the lookup kind it had before the wizard; the client must therefore
// outlive this object.
WizardTransferencia::~WizardTransferencia()
{
    if (m_contexto.cliente != nullptr) {
        m_contexto.cliente->setTipoLookupEmpleado(TipoLookupEmpleado(m_tipoLookupAnterior));
    }
}

// For an open company with code A1 and database key 7 the result is ( CM_CODIGO <> 'A1' ) and (
// CM_BD_ID <> '7' ). Without a database key just the first clause remains, and without a client
// the filter is empty. It is computed anew on each call, so the later checks follow the client's
// current company.
QString WizardTransferencia::filtroEmpresas() const
{
    if (m_contexto.cliente == nullptr) {
        return QString();
    }
    VelaClientDataSet &abierta = m_contexto.cliente->cdsCompany();
    const QString codigo = m_contexto.cliente->compania();
    QString filtro = QStringLiteral("( CM_CODIGO <> %1 )").arg(transferenciaComillas(codigo));
    // Companies on the open company's database are no target either: the lists carry an opaque
    // key of each company's database.
    const QString base = transferenciaTexto(abierta, "CM_BD_ID");
    if (!base.isEmpty()) {
        filtro += QStringLiteral(" and ( CM_BD_ID <> %1 )").arg(transferenciaComillas(base));
    }
    return filtro;
}

void WizardTransferencia::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    for (VelaLookupDataSet *ds :
         {m_contexto.empresas,
          m_contexto.cliente != nullptr ? &m_contexto.cliente->cdsEmpleadoLookUp() : nullptr}) {
        // Lists that are already open are left as they are, and one with no alAdquirirDatos
        // handler is skipped because it has no way to get its rows.
        if (ds == nullptr || ds->isActive() || !ds->alAdquirirDatos) {
            continue;
        }
        // The error is caught inside the loop, so a failure on the company list is shown and the
        // employee list is still tried.
        try {
            ds->conectar();
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
    // The client's current employee is proposed only while the lookup is empty, so showing the
    // wizard again keeps a choice already made. The new number starts out equal to the old one.
    if (m_empleadoSource->llave().isEmpty() && m_contexto.cliente != nullptr &&
        m_contexto.cliente->empleado() > 0) {
        m_empleadoSource->setValor(m_contexto.cliente->empleado());
        m_empleadoTarget->setText(QString::number(m_contexto.cliente->empleado()));
    }
    advertencia()->setText(QString::fromUtf8(kTransferenciaAdvertencia));
}

// The new number follows the chosen employee, which replaces a number typed by hand before;
// without a valid employee it is emptied.
void WizardTransferencia::cambiaEmpleado()
{
    const int numero = empleadoOrigen();
    m_empleadoTarget->setText(numero > 0 ? QString::number(numero) : QString());
}

// Zero stands for "no employee": an empty key, one that is not a number and one too large for an
// int all give it, and beforeMove and cargaParametros test for it.
int WizardTransferencia::empleadoOrigen() const
{
    bool ok = false;
    const int numero = m_empleadoSource->llave().trimmed().toInt(&ok);
    return ok ? numero : 0;
}

void WizardTransferencia::cambiaEmpresa()
{
    const QString codigo = m_empresaTarget->llave().trimmed();
    // Nothing to do when the code is the one loaded and its types are present, or when it is empty
    // and nothing was loaded. After a failed load m_empresaTipos is empty, so the next signal for
    // the same code tries again.
    if (codigo.compare(m_empresaTipos, Qt::CaseInsensitive) == 0 &&
        (m_tipos != nullptr || codigo.isEmpty())) {
        return;
    }
    // The old types are let go before the new ones are requested, so a failure below cannot leave
    // the previous company's types on offer for the new target.
    m_empresaTipos.clear();
    m_tipos = nullptr;
    m_tipoKardex->setLookupDataset(nullptr);
    m_tipoKardex->setLlave(QString());
    if (!codigo.isEmpty() && m_contexto.empresas != nullptr && m_contexto.cliente != nullptr &&
        m_contexto.tiposKardexEmpresa) {
        QString descripcion;
        // This lookup also moves the company list to the target's row, which buildEmpresa reads
        // next.
        if (m_contexto.empresas->lookupKey(codigo, filtroEmpresas(), descripcion)) {
            try {
                m_tipos =
                    m_contexto.tiposKardexEmpresa(m_contexto.cliente->buildEmpresa(*m_contexto.empresas));
                // Set only once the load has returned without an error, which is what lets a
                // failed one be repeated.
                m_empresaTipos = codigo;
            } catch (const Error &error) {
                dialogoError(windowTitle(), error.message(), 0);
            }
        }
    }
    m_tipoKardex->setLookupDataset(m_tipos);
    if (m_tipos == nullptr) {
        m_chkTipoKardex->setChecked(false);
    }
    actualizaKardex();
}

// The type lookup depends on the check box, and the check box on a target company. Unchecking here
// fires toggled, which clears the type and enters this method again; the second pass finds the box
// unchecked and goes no deeper.
void WizardTransferencia::actualizaKardex()
{
    const bool hayEmpresa = !m_empresaTarget->llave().trimmed().isEmpty();
    m_chkTipoKardex->setEnabled(hayEmpresa);
    if (!hayEmpresa) {
        m_chkTipoKardex->setChecked(false);
    }
    const bool conTipo = hayEmpresa && m_chkTipoKardex->isChecked();
    m_tipoKardex->setEnabled(conTipo);
    m_tipoKardexLbl->setEnabled(conTipo);
}

// Although const, it moves the shared company list to the row it finds; cargaParametros relies on
// that.
bool WizardTransferencia::empresaValida() const
{
    QString descripcion;
    return m_contexto.empresas != nullptr &&
           m_contexto.empresas->lookupKey(m_empresaTarget->llave().trimmed(), filtroEmpresas(), descripcion);
}

QString WizardTransferencia::destinoInvalido() const
{
    return QString::fromUtf8("La empresa %1 no es un destino válido de la transferencia")
        .arg(m_empresaTarget->llave().trimmed());
}

void WizardTransferencia::beforeMove(int &, bool &puede)
{
    setParametrosControl(nullptr);
    // Only leaving the parameters page forwards is checked, so the user can go back with
    // incomplete data.
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // The first condition that fails decides the message and the control it points to; when all
    // pass, puede keeps the value it came with. The empty company is tested before the invalid one
    // so that it gets its own message.
    if (empleadoOrigen() == 0) {
        puede = errorEnControl(QString::fromUtf8("No se escogió un empleado a transferir"),
                               m_empleadoSource->editLlave());
    } else if (m_empresaTarget->llave().trimmed().isEmpty()) {
        puede =
            errorEnControl(QString::fromUtf8("No se ha especificado empresa a la cual transferir empleado"),
                           m_empresaTarget->editLlave());
    } else if (!empresaValida()) {
        puede = errorEnControl(destinoInvalido(), m_empresaTarget->editLlave());
    } else if (m_empleadoTarget->text().trimmed().isEmpty()) {
        puede = errorEnControl(QString::fromUtf8("No se especificó el nuevo número del empleado"),
                               m_empleadoTarget);
    } else if (m_chkTipoKardex->isChecked() && m_tipoKardex->llave().trimmed().isEmpty()) {
        puede = errorEnControl(QString::fromUtf8("No se ha especificado el tipo de Kardex"),
                               m_tipoKardex->editLlave());
    }
}

void WizardTransferencia::cargaParametros()
{
    descripciones() = VelaParams();
    setParamInicial(0);
    VelaParams &p = parameterList();
    const int origen = empleadoOrigen();
    // These defaults are what the process receives when there is no client or the employee is not
    // found: not active, an empty date and 0.
    bool activo = false;
    DateTime baja;
    int biometrico = 0;
    QString nombreEmpresa;
    QString codigoEmpresa;
    if (DmCliente *cliente = m_contexto.cliente) {
        codigoEmpresa = cliente->compania();
        nombreEmpresa = transferenciaTexto(cliente->cdsCompany(), "CM_NOMBRE");
        // The lookup holds the row of the employee last looked up: the one to transfer is read.
        VelaLookupDataSet &empleado = cliente->cdsEmpleadoLookUp();
        QString descripcion;
        if (origen > 0 && empleado.lookupKey(QString::number(origen), QString(), descripcion)) {
            activo = transferenciaTexto(empleado, "CB_ACTIVO") == QLatin1String("S");
            if (const Field *f = empleado.findField(QStringLiteral("CB_FEC_BAJ"));
                f != nullptr && !f->isNull()) {
                baja = f->asDateTime();
            }
            if (const Field *f = empleado.findField(QStringLiteral("CB_ID_BIO"));
                f != nullptr && !f->isNull()) {
                biometrico = f->asInteger();
            }
        }
    }
    // The kardex type's description and level are those of the chosen type of the target
    // company; with no type they go empty and 0, whatever row a data set stands on.
    const bool conKardex = m_chkTipoKardex->isChecked() && !m_tipoKardex->llave().trimmed().isEmpty();
    const QString tipo = conKardex ? m_tipoKardex->llave().trimmed() : QString();
    QString kardexDescrip;
    int kardexNivel = 0;
    if (conKardex && m_tipos != nullptr) {
        QString descripcion;
        if (m_tipos->lookupKey(tipo, QString(), descripcion)) {
            kardexDescrip = transferenciaTexto(*m_tipos, "TB_ELEMENT");
            if (const Field *f = m_tipos->findField(QStringLiteral("TB_NIVEL")); f != nullptr) {
                kardexNivel = f->asInteger();
            }
        }
    }
    p.addInteger(QStringLiteral("EmpleadoSource"), origen);
    p.addInteger(QStringLiteral("EmpleadoTarget"), m_empleadoTarget->text().trimmed().toInt());
    p.addString(QStringLiteral("EmpresaCodigo"), codigoEmpresa);
    p.addString(QStringLiteral("EmpresaDescrip"), nombreEmpresa);
    p.addString(QStringLiteral("KardexTipo"), tipo);
    p.addBoolean(QStringLiteral("EmpleadoActivo"), activo);
    p.addDate(QStringLiteral("EmpleadoFecBaj"), baja);
    p.addString(QStringLiteral("KardexDescrip"), kardexDescrip);
    p.addInteger(QStringLiteral("KardexNivel"), kardexNivel);
    p.addInteger(QStringLiteral("NumeroBiometrico"), biometrico);

    // These lines are for the summary the user reads, while p is what the process gets; a change
    // to one usually needs its match in the other.
    VelaParams &d = descripciones();
    d.addInteger(QStringLiteral("Empleado a transferir"), origen);
    d.addString(QStringLiteral("Transferir a empresa"),
                m_empresaTarget->llave().trimmed() + QStringLiteral(": ") + m_empresaTarget->descripcion());
    d.addString(QStringLiteral("No. de empleado nuevo"), m_empleadoTarget->text().trimmed());
    if (m_chkTipoKardex->isChecked()) {
        d.addBoolean(QStringLiteral("Agrega Kardex de origen"), true);
        d.addString(QStringLiteral("Tipo de Kardex"),
                    tipo + QStringLiteral(": ") + m_tipoKardex->descripcion());
    }

    // The target's record, from its row of the company list (the open company and those on its
    // database are no row of it).
    m_empresaDestino = OleVariant();
    if (m_contexto.cliente != nullptr && empresaValida()) {
        m_empresaDestino = m_contexto.cliente->buildEmpresa(*m_contexto.empresas);
    }
    advertencia()->setText(QString::fromUtf8(kTransferenciaAdvertencia));
}

// Needs cargaParametros to have run, since it sends the parameters and the target record stored
// there.
bool WizardTransferencia::ejecutarWizard()
{
    if (m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    // The record is empty when there was no client or the company failed the filter while the
    // parameters were loaded; the process is then not started.
    if (m_empresaDestino.isEmpty()) {
        throw Error(destinoInvalido());
    }
    return m_contexto.arrancadores->arrancaConArgumento(QString::fromLatin1(kTransferenciaArrancador),
                                                        parameterList(), m_empresaDestino);
}

} // namespace cardo
