/*
 * Builds the tabbed editor of an employee's secondary data, decides at each showing which pages
 * appear, and checks the record before it is saved. The constructor creates all the pages once;
 * abreEditEmpOtros then stores the opening index, and showEvent turns it into a set of visible
 * pages, a starting page and a rights index. A page carries the number of its right, and the
 * rights index follows the current page, so checkDerechos asks about the page the user is on.
 * conectaDatos attaches the lookup lists, and antesDeGrabar stops a save by returning false, in
 * most cases through rechaza, which leads the user to the control concerned.
 */
#include "recursos/widgets/edit_emp_otros.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/plan_vacaciones.h"
#include "recursos/plazas.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditEmpOtrosCaption = "Otros Datos del Empleado";
// Named because muestraPaginas treats this page apart: it asks for the view right here and for the
// modify right on the other pages.
constexpr int kEditEmpOtrosInfonavit = 692;
// Opening indexes below this mean a general opening. The default of 7 is one of them, while 684
// opens the Fonacot page alone.
constexpr int kEditEmpOtrosGeneral = 8;
// The last of these that is visible is the page a general opening starts on.
const char *const kEditEmpOtrosOrden[] = {
    "Confidencialidad",          "Cuentas", "Evaluación",    "Asistencia",
    "Programa de Primer Empleo", "Fonacot", "Datos Médicos", "Brigadas de Protección Civil"};

} // namespace

// Creates pages and controls only; which pages show is left to muestraPaginas, because it depends
// on the opening index, set later. The 7 is just the starting rights index, replaced by
// abreEditEmpOtros and again when a page becomes current.
EditEmpOtros::EditEmpOtros(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, kEditEmpOtrosCaption, 7, kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpOtros"));
    m_tabs = PaginasDerecho::creaEn(areaEdicion());
    m_paginas = m_tabs.control();
    const auto forma = &PaginasDerecho::forma;

    QWidget *p = m_tabs.agrega("Infonavit", kEditEmpOtrosInfonavit);
    QFormLayout *f = forma(p);
    auto *tipo = control<VelaDBKeyCombo>("CB_INFTIPO", p);
    tipo->setListaFija(ListasFijas::lfTipoInfonavit);
    renglon(f, "Tipo Descuento:", tipo);
    renglon(f, "Inicio de Descuento:", control<VelaDBFecha>("CB_INF_INI", p));
    renglon(f, "Otorgamiento de Crédito:", control<VelaDBFecha>("CB_INF_ANT", p));
    renglon(f, "# de Crédito:", control<VelaDBEdit>("CB_INFCRED", p));
    renglon(f, "Valor Descuento:", control<VelaDBNumero>("CB_INFTASA", p));
    renglon(f, "Disminución Tasa %:", control<CheckTabla>("CB_INFDISM", p));
    renglon(f, "Crédito Activo:", control<CheckTabla>("CB_INFACT", p));
    // The credit changes only through its own history: every control here only shows it.
    for (QWidget *w : p->findChildren<QWidget *>()) {
        if (!qobject_cast<QLabel *>(w)) {
            w->setEnabled(false);
        }
    }

    p = m_tabs.agrega("Fonacot", 684);
    renglon(forma(p), "Número de &Fonacot:", control<VelaDBEdit>("CB_FONACOT", p));
    p = m_tabs.agrega("Programa de Primer Empleo", 685);
    renglon(forma(p), "Aplica al Programa:", control<CheckTabla>("CB_EMPLEO", p));
    p = m_tabs.agrega("Asistencia", 686);
    renglon(forma(p), "Checa asistencia: ", control<CheckTabla>("CB_CHECA", p));
    p = m_tabs.agrega("Evaluación", 687);
    f = forma(p);
    renglon(f, "Fecha:", control<VelaDBFecha>("CB_LAST_EV", p));
    renglon(f, "Resultado:", control<VelaDBNumero>("CB_EVALUA", p));
    renglon(f, "Próxima:", control<VelaDBFecha>("CB_NEXT_EV", p));

    p = m_tabs.agrega("Cuentas", 688);
    f = forma(p);
    auto *banco = control<VelaDBKeyLookup>("CB_BANCO", p);
    banco->setOpcional(true);
    renglon(f, "Banco:", banco);
    QWidget *banca = control<VelaDBEdit>("CB_BAN_ELE", p);
    QLabel *bancaLbl = renglon(f, "Banca Electrónica:", banca);
    QWidget *gasolina = control<VelaDBEdit>("CB_CTA_GAS", p);
    QLabel *gasolinaLbl = renglon(f, "Tarjeta Gasolina:", gasolina);
    QWidget *despensa = control<VelaDBEdit>("CB_CTA_VAL", p);
    QLabel *despensaLbl = renglon(f, "Tarjeta Despensa:", despensa);
    renglon(f, "Subcuenta:", control<VelaDBEdit>("CB_SUB_CTA", p));
    QWidget *neto = control<VelaDBNumero>("CB_NETO", p);
    QLabel *netoLbl = renglon(f, "Neto (Piramidación):", neto);
    // The net amount depends on a permission kept with the vacation plan, not on the rights of
    // this page. Caption and control are hidden together, or the caption would stand alone on its
    // row.
    const bool verNeto = PlanVacaciones::puedeVerNeto(dm);
    neto->setVisible(verNeto);
    netoLbl->setVisible(verNeto);
    // Within page 688 these groups have their own right bits: 64 governs both the bank and
    // electronic banking, 512 the despensa card and 256 the gasoline card. Without the bit the
    // data can still be seen but not changed. Subcuenta and the net amount are not in the list and
    // stay as they were created.
    for (const auto &[controles, derecho] : {std::pair{std::vector<QWidget *>{banca, bancaLbl, banco}, 64},
                                             std::pair{std::vector<QWidget *>{despensa, despensaLbl}, 512},
                                             std::pair{std::vector<QWidget *>{gasolina, gasolinaLbl}, 256}}) {
        for (QWidget *w : controles) {
            w->setEnabled(tieneDerecho(688, derecho));
        }
    }

    p = m_tabs.agrega("Confidencialidad", 689);
    auto *nivel0 = control<VelaDBKeyLookup>("CB_NIVEL0", p);
    nivel0->setOpcional(true);
    m_nivel0 = nivel0;
    QLabel *nivel0Lbl = renglon(forma(p), "Confidencialidad:", nivel0);
    const EstadoPlazas &plazas = dm.estado<EstadoPlazas>();
    // hayNivel0 is a callable that may not be set, so it is tested before it is called; when it is
    // not set, the level counts as not in use and its row is hidden.
    const bool hayNivel0 = plazas.hayNivel0 && plazas.hayNivel0();
    nivel0->setVisible(hayNivel0);
    nivel0Lbl->setVisible(hayNivel0);
    nivel0->setEnabled(tieneDerecho(689, 8));

    p = m_tabs.agrega("Datos Médicos", 690);
    f = forma(p);
    auto *sangre = control<VelaDBKeyCombo>("CB_TSANGRE", p);
    // The keys of this list are the texts themselves, such as "AB -", so the combo must not treat
    // them as numbers.
    sangre->setLlaveNumerica(false);
    sangre->setItems({QStringLiteral("O +"), QStringLiteral("O -"), QStringLiteral("A +"),
                      QStringLiteral("A -"), QStringLiteral("B +"), QStringLiteral("B -"),
                      QStringLiteral("AB +"), QStringLiteral("AB -")});
    renglon(f, "Tipo de Sangre:", sangre);
    renglon(f, "Alérgico / Padecimiento:", control<VelaDBEdit>("CB_ALERGIA", p));

    p = m_tabs.agrega("Brigadas de Protección Civil", 691);
    f = forma(p);
    m_brigada = control<CheckTabla>("CB_BRG_ACT", p);
    renglon(f, "Pertenece a una brigada:", m_brigada);
    m_tipoBrigada = control<VelaDBKeyCombo>("CB_BRG_TIP", p);
    m_tipoBrigada->setListaFija(ListasFijas::lfTipoBrigada);
    renglon(f, "Tipo:", m_tipoBrigada);
    auto *rol = control<CheckTabla>("CB_BRG_ROL", p);
    rol->setText(QStringLiteral("Brigadista"));
    // This box gets its own pair of stored values; the other check boxes of the page keep those
    // that CheckTabla gives them.
    rol->setValores(QStringLiteral("1"), QStringLiteral("0"));
    auto *jefe = control<CheckTabla>("CB_BRG_JEF", p);
    jefe->setText(QStringLiteral("Jefe de Brigada"));
    auto *teorico = control<CheckTabla>("CB_BRG_CON", p);
    teorico->setText(QString::fromUtf8("Teórico"));
    auto *practico = control<CheckTabla>("CB_BRG_PRA", p);
    practico->setText(QString::fromUtf8("Práctico"));
    auto *piso = control<VelaDBEdit>("CB_BRG_NOP", p);
    piso->setMaxLength(30);
    // The rows with an empty caption put their box under the one above: both boxes of the role
    // share "Rol:" and both kinds of knowledge share "Conocimiento:".
    f->addRow(QStringLiteral("Rol:"), rol);
    f->addRow(QString(), jefe);
    f->addRow(QStringLiteral("Conocimiento:"), teorico);
    f->addRow(QString(), practico);
    renglon(f, "No. de Piso:", piso);
    // The membership box is left out on purpose: it drives the others, and if it were disabled
    // with them the user could not tick it again.
    m_controlesBrigada = {m_tipoBrigada, rol, jefe, teorico, practico, piso};
    // QCheckBox::clicked comes only from the user, not from a value loaded with the record. That
    // is why calculaTextos and showEvent call habilitaBrigada as well.
    for (CheckTabla *c : {m_brigada, rol, jefe, teorico, practico}) {
        connect(c, &QCheckBox::clicked, this, &EditEmpOtros::habilitaBrigada);
    }

    p = m_tabs.agrega("Timbrado de Nómina", 716);
    auto *regimen = control<VelaDBKeyLookup>("CB_REGIMEN", p);
    regimen->setOpcional(true);
    renglon(forma(p), "Régimen SAT:", regimen);

    p = m_tabs.agrega("Información Empresarial", 777);
    f = forma(p);
    auto *correo = control<VelaDBEdit>("CB_E_INSTI", p);
    correo->setMaxLength(255);
    correo->setToolTip(QString::fromUtf8("Ingresa el correo electrónico a usar en QTZ/empresa"));
    renglon(f, "Correo empresarial:", correo);
    auto *telefonos = new QGroupBox(QString::fromUtf8("Teléfonos"), p);
    QFormLayout *ft = forma(telefonos);
    renglon(ft, "Celular:", control<VelaDBEdit>("CB_TE_INST", telefonos));
    // The office number and its extension share a row; the stretch factor of 1 gives the number
    // the width that is left.
    auto *oficina = new QHBoxLayout();
    oficina->addWidget(control<VelaDBEdit>("CB_OF_INST", telefonos), 1);
    oficina->addWidget(new QLabel(QStringLiteral("Ext:"), telefonos));
    oficina->addWidget(control<VelaDBEdit>("CB_EX_INST", telefonos));
    ft->addRow(QStringLiteral("Oficina:"), oficina);
    renglon(ft, "Corporativo:", control<VelaDBEdit>("CB_CO_INST", telefonos));
    f->addRow(telefonos);

    // The pages still exist under this global setting and are only marked; muestraPaginas reads
    // the mark and hides them whatever the user's rights. The captions must match those given to
    // agrega exactly, because pagina finds a page by its caption.
    if (globalBooleano(kGlobalSinMascaras)) {
        for (const char *oculta : {"Infonavit", "Fonacot", "Programa de Primer Empleo"}) {
            pagina(QString::fromUtf8(oculta))->setProperty("oculta", true);
        }
    }
    setFirstControl(tipo);
    resize(820, 420);
    // Connected last, since a QTabWidget also announces a current page while its first tabs are
    // being added. From here on the rights index follows the tab the user picks.
    connect(m_paginas, &QTabWidget::currentChanged, this,
            [this] { setIndexDerechos(m_tabs.derechoActivo()); });
}

QWidget *EditEmpOtros::pagina(const QString &caption) const
{
    return m_tabs.pagina(caption);
}

QStringList EditEmpOtros::paginasVisibles() const
{
    return m_tabs.visibles();
}

// Bits other than modification are asked of the right of the current page, through indexDerechos,
// so the answer can change when the user changes tab.
bool EditEmpOtros::checkDerechos(BitDerecho bit) const
{
    // The page's right was asked before the dialog opened; the dialog itself may always modify.
    return bit == kBitModificacion || ServiciosForma::actuales().derecho(indexDerechos(), bit);
}

// The pages are settled before the base handles the event, so the rights index already belongs to
// the starting page by then. The brigade controls come last and follow the check box as the base
// leaves it.
void EditEmpOtros::showEvent(QShowEvent *event)
{
    muestraPaginas();
    EdicionEmpleado::showEvent(event);
    habilitaBrigada();
}

// Shows a page when the user holds its right, it is not marked as hidden and the opening asks for
// it, then picks the starting page. With index 7 the right and the mark alone decide; with 688
// only "Cuentas" can pass, and even that page stays hidden without its modify right.
void EditEmpOtros::muestraPaginas()
{
    const bool general = m_indiceApertura < kEditEmpOtrosGeneral;
    for (QWidget *p : m_tabs.todas()) {
        const int derecho = PaginasDerecho::derecho(p);
        const bool conDerecho =
            tieneDerecho(derecho, derecho == kEditEmpOtrosInfonavit ? kBitConsulta : kBitModificacion);
        const bool visible =
            conDerecho && !p->property("oculta").toBool() && (general || derecho == m_indiceApertura);
        m_tabs.setVisible(p, visible);
    }
    // Gives the page only if it is shown now, so the choices below can treat a hidden page as
    // absent.
    const auto visible = [this](const char *caption) {
        QWidget *p = pagina(QString::fromUtf8(caption));
        return m_tabs.visible(p) ? p : nullptr;
    };
    QWidget *activa = nullptr;
    // Each later match replaces the earlier one, so the order here is a priority from low to high.
    // A user with only "Cuentas" and "Asistencia" starts on "Asistencia", which comes later in the
    // list.
    if (general) {
        for (const char *caption : kEditEmpOtrosOrden) {
            if (QWidget *p = visible(caption)) {
                activa = p;
            }
        }
        // These outrank the whole list above: with "Asistencia" and "Timbrado de Nómina" both
        // visible, the second is taken.
        for (const char *caption : {"Infonavit", "Timbrado de Nómina", "Información Empresarial"}) {
            if (QWidget *p = visible(caption)) {
                activa = p;
            }
        }
        // The last word goes to a single page. Infonavit is hidden when the global setting is on,
        // so "Asistencia" takes its place at the top.
        if (QWidget *p = visible(globalBooleano(kGlobalSinMascaras) ? "Asistencia" : "Infonavit")) {
            activa = p;
        }
    } else {
        for (QWidget *p : m_tabs.todas()) {
            if (m_tabs.visible(p)) {
                activa = p;
            }
        }
    }
    // The rights index is set by hand because currentChanged is not emitted when the chosen page
    // is already the current one. With no visible page, the index given by abreEditEmpOtros stays.
    if (activa != nullptr) {
        m_paginas->setCurrentWidget(activa);
        setIndexDerechos(PaginasDerecho::derecho(activa));
    }
}

// Each key control is found by its field name and given its lookup before the base does its own
// part of the connection, so the lists are in place by then.
void EditEmpOtros::conectaDatos()
{
    const std::pair<const char *, const char *> lookups[] = {{"CB_BANCO", "cdsBancos"},
                                                             {"CB_REGIMEN", "cdsRegimenContrataTrabajador"},
                                                             {"CB_NIVEL0", "cdsNivel0"}};
    for (const auto &[campo, nombre] : lookups) {
        VelaLookupDataSet *lookup = lookupTablas(nombre);
        conectaLookup(lookup);
        if (auto *c = findChild<VelaDBKeyLookup *>(QString::fromLatin1(campo))) {
            c->setLookupDataset(lookup);
        }
    }
    EdicionEmpleado::conectaDatos();
}

// A null field means that the whole record changed, for instance by loading another one, and the
// brigade controls must then follow the new value of the check box. Changes of single fields need
// nothing here.
void EditEmpOtros::calculaTextos(const Field *campo)
{
    if (campo == nullptr) {
        habilitaBrigada();
    }
}

void EditEmpOtros::habilitaBrigada()
{
    const bool activa = m_brigada->isChecked();
    for (QWidget *w : m_controlesBrigada) {
        w->setEnabled(activa);
    }
}

// Returns false in every case, so that antesDeGrabar can return its result directly. An empty
// message shows no dialog. The page is changed before the focus is moved, because a control on a
// tab that is not current cannot take the focus.
bool EditEmpOtros::rechaza(const QString &mensaje, const char *pagina, const char *campo)
{
    if (!mensaje.isEmpty()) {
        dialogoError(windowTitle(), mensaje, 0);
    }
    if (QWidget *p = this->pagina(QString::fromUtf8(pagina))) {
        m_paginas->setCurrentWidget(p);
    }
    enfocaCampo(QString::fromLatin1(campo));
    return false;
}

// Returning true lets the save go on, as it also does when there is no open employee record to
// check. The checks run in order and the first that fails ends the method, so the user meets one
// problem at a time.
bool EditEmpOtros::antesDeGrabar()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive()) {
        return true;
    }
    editaRegistro();
    // The text is trimmed, so a field that holds only blanks counts as empty in the checks below.
    const auto texto = [ds](const char *campo) {
        return ds->field(QString::fromLatin1(campo)).asString().trimmed();
    };
    // Lets a rule be limited to the pages of this opening: a dialog opened for Fonacot alone is
    // not held back by a brigade without a type.
    const auto paginaVisible = [this](const char *caption) {
        return m_tabs.visible(pagina(QString::fromUtf8(caption)));
    };
    if (m_nivel0->isVisibleTo(this) && texto("CB_NIVEL0").isEmpty() && paginaVisible("Confidencialidad")) {
        return rechaza(QStringLiteral("Nivel de Confidencialidad no puede quedar Vacio"), "Confidencialidad",
                       "CB_NIVEL0");
    }
    // Zero or less covers both the first entry of the list, which stands for no brigade type, and
    // -1, which a combo box gives when nothing is selected.
    if (m_brigada->isChecked() && m_tipoBrigada->currentIndex() <= 0 &&
        paginaVisible("Brigadas de Protección Civil")) {
        return rechaza(QStringLiteral("Tipo de Brigada no puede ser Ninguna"), "Brigadas de Protección Civil",
                       "CB_BRG_TIP");
    }
    IdentificadoresEmpleado &ids = dm().identificadores();
    const std::pair<const char *, const char *> cuentas[] = {{"CB_FONACOT", "Fonacot"},
                                                             {"CB_BAN_ELE", "Cuentas"},
                                                             {"CB_CTA_GAS", "Cuentas"},
                                                             {"CB_CTA_VAL", "Cuentas"}};
    // Empty accounts are skipped, so employees without one do not clash with each other. A true
    // answer refuses the number; rechaza then gets an empty message and only shows the page and
    // the field.
    for (const auto &[campo, paginaCuenta] : cuentas) {
        const QString numero = texto(campo);
        if (!numero.isEmpty() &&
            ids.validacionForzadaCuenta(windowTitle(), numero, QString::fromLatin1(campo))) {
            return rechaza(QString(), paginaCuenta, campo);
        }
    }
    if (findChild<QWidget *>(QStringLiteral("CB_E_INSTI"))->isVisibleTo(this) &&
        ids.validarEmailEmpresarial(windowTitle(), texto("CB_E_INSTI"))) {
        return rechaza(QString(), "Información Empresarial", "CB_E_INSTI");
    }
    // An old rate outside the proposed ones is saved only when the user confirms it.
    const Field *tipo = ds->findField(QStringLiteral("CB_INFTIPO"));
    const Field *anterior = ds->findField(QStringLiteral("CB_INF_OLD"));
    if (tipo != nullptr && anterior != nullptr && tipo->asInteger() == 1) {
        const double tasa = anterior->asFloat();
        // Whole numbers like these are exact in a double, so plain equality is enough. A rate of
        // 25 passes without a question, 22.5 asks, and 0 counts as no earlier rate.
        const bool propuesta = tasa == 0 || tasa == 20 || tasa == 25 || tasa == 30;
        if (!propuesta &&
            !dialogoConfirma(
                QString::fromUtf8("Información"),
                QString::fromUtf8(
                    "La Tasa Anterior es un valor diferente a los valores propuestos.\r\n¿Desea continuar?"),
                0, MsgDlgBtn::mbYes)) {
            return false;
        }
    }
    return true;
}

// Both indexes must be set before the modal run, because showEvent reads the opening index to
// choose the pages and then moves the rights index to the starting one.
void abreEditEmpOtros(DmRecursos &dm, int indice)
{
    EditEmpOtros &d = formaEmpleado<EditEmpOtros>(dm);
    d.setIndiceApertura(indice);
    d.setIndexDerechos(indice);
    ejecutaModal(d);
}

} // namespace cardo
