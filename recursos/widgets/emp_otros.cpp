/*
 * Builds one tab for each group of data and registers it in m_tabs with the number of the right
 * that governs it. At each show muestraPaginas hides the tabs the user may not consult and picks
 * the starting one, and each tab change passes through paginaCambio, which hands the active tab's
 * right to the base class. puedeModificar, puedeImprimir and modificar ask m_tabs for that same
 * right, so they follow the tab on screen. The PIN reset stands apart: it has its own right and
 * bit and goes through a service callback that may not be installed.
 */
#include "recursos/widgets/emp_otros.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plan_vacaciones.h"
#include "recursos/plazas.h"
#include "recursos/widgets/edit_emp_otros.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpOtrosCaption = "Otros Datos del Empleado";
const char *const kEmpOtrosNIPCaption = "Borrar NIP Var Eridu";
const char *const kEmpOtrosNIPHecho = "Se Borro NIP de Empleado, Puede Accesar de nuevo a Var Eridu";
const char *const kEmpOtrosNIPNoHecho = "El servidor no borró el NIP del empleado";

} // namespace

EmpOtros::EmpOtros(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kEmpOtrosCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    m_tabs = PaginasDerecho::creaEn(areaCliente());
    m_paginas = m_tabs.control();
    const auto forma = &PaginasDerecho::forma;
    // Moves the box onto its page so that it shows and hides with the tab. It returns a plain
    // QWidget, so code that needs the check box's own methods, such as setText, keeps the typed
    // pointer and calls them separately.
    const auto en = [](QWidget *pagina, QWidget *w) {
        w->setParent(pagina);
        return w;
    };

    // The captions of the tabs also serve as keys. muestraPaginas compares and looks up some of
    // them by text, so a caption changed here must be changed there too.
    QWidget *p = m_tabs.agrega("Infonavit", kDerechoInfonavit);
    QFormLayout *f = forma(p);
    renglon(f, "Inicio de Descuento:", en(p, caja("CB_INF_INI")));
    renglon(f, "Otorgamiento de Crédito:", en(p, caja("CB_INF_ANT")));
    renglon(f, "# de Crédito:", en(p, caja("CB_INFCRED")));
    m_tipoInfonavit = cajaTexto("ZTipoInfonavit");
    renglon(f, "Tipo Descuento:", en(p, m_tipoInfonavit));
    renglon(f, "Valor Descuento:", en(p, caja("CB_INFTASA")));
    renglon(f, "Disminución Tasa %:", en(p, marca("CB_INFDISM")));
    renglon(f, "Crédito Activo:", en(p, marca("CB_INFACT")));

    p = m_tabs.agrega("Fonacot", 684);
    renglon(forma(p), "Número de Fonacot:", en(p, caja("CB_FONACOT")));
    p = m_tabs.agrega("Programa de Primer Empleo", 685);
    renglon(forma(p), "Aplica al programa: ", en(p, marca("CB_EMPLEO")));
    p = m_tabs.agrega("Asistencia", 686);
    renglon(forma(p), "Checa asistencia:", en(p, marca("CB_CHECA")));
    p = m_tabs.agrega("Evaluacion", 687);
    f = forma(p);
    renglon(f, "Fecha:", en(p, caja("CB_LAST_EV")));
    renglon(f, "Resultado:", en(p, caja("CB_EVALUA")));
    renglon(f, "Próxima:", en(p, caja("CB_NEXT_EV")));

    p = m_tabs.agrega("Cuentas", 688);
    f = forma(p);
    renglon(f, "Tarjeta Gasolina:", en(p, caja("CB_CTA_GAS")));
    renglon(f, "Tarjeta Despensa:", en(p, caja("CB_CTA_VAL")));
    renglon(f, "Subcuenta:", en(p, caja("CB_SUB_CTA")));
    // Box and label are kept as members because both are hidden below when the user may not see
    // the net amount.
    m_neto = en(p, caja("CB_NETO"));
    m_netoLbl = renglon(f, "Neto (Piramidación):", m_neto);
    renglon(f, "Banca Electrónica:", en(p, caja("CB_BAN_ELE")));
    auto *banco = new QHBoxLayout();
    banco->addWidget(en(p, caja("CB_BANCO")));
    // No member keeps this box: calculaTextos finds it by the name TB_ELEM_BAN, so the two names
    // must stay equal.
    banco->addWidget(en(p, cajaTexto("TB_ELEM_BAN")), 1);
    f->addRow(QStringLiteral("Banco:"), banco);

    p = m_tabs.agrega("Confidencialidad", 689);
    m_nivel0 = en(p, caja("CB_NIVEL0"));
    m_nivel0Lbl = renglon(forma(p), "Confidencialidad:", m_nivel0);

    // Right 0 makes the tab visible to every user. It also means that modify and print are refused
    // here, since both ask for a right above 0.
    p = m_tabs.agrega("Var Eridu", 0);
    auto *nip = new QVBoxLayout(p);
    m_borrarNIP = new QPushButton(QStringLiteral("Borrar NIP"), p);
    m_borrarNIP->setObjectName(QStringLiteral("btnBorrarNIP"));
    nip->addWidget(m_borrarNIP, 0, Qt::AlignLeft);
    nip->addStretch(1);

    p = m_tabs.agrega("Datos Médicos", 690);
    f = forma(p);
    renglon(f, "Tipo de Sangre:", en(p, caja("CB_TSANGRE")));
    renglon(f, "Alérgico / Padecimiento:", en(p, caja("CB_ALERGIA")));

    p = m_tabs.agrega("Brigadas de Protección Civil", 691);
    f = forma(p);
    renglon(f, "Pertenece a una brigada:", en(p, marca("CB_BRG_ACT")));
    m_tipoBrigada = cajaTexto("ZTipoBrigada");
    renglon(f, "Tipo:", en(p, m_tipoBrigada));
    renglon(f, "No. de Piso:", en(p, caja("CB_BRG_NOP")));
    auto *conocimiento = new QHBoxLayout();
    CheckTabla *teorico = marca("CB_BRG_CON");
    teorico->setText(QString::fromUtf8("Teórico"));
    CheckTabla *practico = marca("CB_BRG_PRA");
    practico->setText(QString::fromUtf8("Práctico"));
    conocimiento->addWidget(en(p, teorico));
    conocimiento->addWidget(en(p, practico));
    f->addRow(QStringLiteral("Conocimiento:"), conocimiento);
    auto *rol = new QHBoxLayout();
    CheckTabla *brigadista = marca("CB_BRG_ROL");
    brigadista->setText(QStringLiteral("Brigadista"));
    // This mark works with the values 1 and 0, while the other marks of the page keep the ones
    // that marca gives them.
    brigadista->setValores(QStringLiteral("1"), QStringLiteral("0"));
    CheckTabla *jefe = marca("CB_BRG_JEF");
    jefe->setText(QStringLiteral("Jefe de Brigada"));
    rol->addWidget(en(p, brigadista));
    rol->addWidget(en(p, jefe));
    f->addRow(QStringLiteral("Rol:"), rol);

    p = m_tabs.agrega("Timbrado de Nómina", 716);
    m_regimen = cajaTexto("TL_DESCRIP");
    renglon(forma(p), "Régimen SAT:", en(p, m_regimen));

    p = m_tabs.agrega("Información empresarial", 777);
    f = forma(p);
    QWidget *correo = en(p, caja("CB_E_INSTI"));
    correo->setToolTip(QString::fromUtf8("Ingresa el correo electrónico a usar en QTZ/empresa"));
    renglon(f, "Correo empresarial:", correo);
    auto *telefonos = new QGroupBox(QString::fromUtf8("Teléfonos"), p);
    QFormLayout *ft = forma(telefonos);
    renglon(ft, "Celular:", en(telefonos, caja("CB_TE_INST")));
    auto *oficina = new QHBoxLayout();
    oficina->addWidget(en(telefonos, caja("CB_OF_INST")), 1);
    oficina->addWidget(new QLabel(QStringLiteral("Ext.:"), telefonos));
    oficina->addWidget(en(telefonos, caja("CB_EX_INST")));
    ft->addRow(QStringLiteral("Oficina:"), oficina);
    renglon(ft, "Corporativo:", en(telefonos, caja("CB_CO_INST")));
    f->addRow(telefonos);

    // The confidentiality and net rows are decided once, when the page is built, unlike the tabs,
    // which are checked again at each show. An unset hayNivel0 counts as no confidentiality levels
    // and hides the row.
    const EstadoPlazas &plazas = dm.estado<EstadoPlazas>();
    const bool nivel0 = plazas.hayNivel0 && plazas.hayNivel0();
    m_nivel0->setVisible(nivel0);
    m_nivel0Lbl->setVisible(nivel0);
    const bool neto = PlanVacaciones::puedeVerNeto(dm);
    m_neto->setVisible(neto);
    m_netoLbl->setVisible(neto);
    const ContextoRecursos &c = dm.contexto();
    // Three things must hold for the button to work: the context can answer about rights, the user
    // has the PIN bit, and the reset service is installed.
    m_borrarNIP->setEnabled(c.tieneDerecho && c.tieneDerecho(kDerechoNIP, kBitNIP) &&
                            ServiciosEmpleado::actuales().reiniciaNIP != nullptr);
    // Tells the user that the button is off for want of the service, not for want of a right.
    if (!ServiciosEmpleado::actuales().reiniciaNIP) {
        m_borrarNIP->setToolTip(ServiciosEmpleado::textoNoImplementada());
    }

    // Connected after the tabs are added, because QTabWidget already emits currentChanged when its
    // first tab goes in and paginaCambio would run on a half-built page.
    connect(m_paginas, &QTabWidget::currentChanged, this, &EmpOtros::paginaCambio);
    connect(m_borrarNIP, &QPushButton::clicked, this, enSlot(this, [this] { borrarNIPClick(); }));
}

QWidget *EmpOtros::pagina(const QString &caption) const
{
    return m_tabs.pagina(caption);
}

void EmpOtros::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so that it finds the tabs filtered and the
    // active tab's right in place.
    muestraPaginas();
    BaseEmpleado::showEvent(event);
}

void EmpOtros::muestraPaginas()
{
    const bool sinMascaras = globalBooleano(kGlobalSinMascaras);
    const ServiciosForma &s = ServiciosForma::actuales();
    for (QWidget *p : m_tabs.todas()) {
        const int derecho = PaginasDerecho::derecho(p);
        bool visible = derecho == 0 || s.derecho(derecho, kBitConsulta);
        const QString caption = p->windowTitle();
        // Without masks these three tabs are hidden whatever rights the user has.
        if (sinMascaras && (caption == QStringLiteral("Infonavit") || caption == QStringLiteral("Fonacot") ||
                            caption == QStringLiteral("Programa de Primer Empleo"))) {
            visible = false;
        }
        m_tabs.setVisible(p, visible);
    }
    // The preferred start is Infonavit, or Asistencia when Infonavit has just been hidden by the
    // company option.
    QWidget *primera = pagina(sinMascaras ? QStringLiteral("Asistencia") : QStringLiteral("Infonavit"));
    if (m_tabs.visible(primera)) {
        m_paginas->setCurrentWidget(primera);
    } else {
        // When the preferred tab is hidden, the first visible one from the left is taken. With
        // none visible, the current tab is left as it was.
        for (int i = 0; i < m_paginas->count(); ++i) {
            if (m_paginas->isTabVisible(i)) {
                m_paginas->setCurrentIndex(i);
                break;
            }
        }
    }
    // Called by hand because Qt emits no currentChanged when the chosen tab was already the
    // current one, and the rights index would then not be set on the first show.
    paginaCambio();
}

void EmpOtros::paginaCambio()
{
    setIndexDerechos(m_tabs.derechoActivo());
}

bool EmpOtros::puedeModificar(QString &mensaje) const
{
    const int derecho = m_tabs.derechoActivo();
    // Infonavit is tested with the consult bit and the other tabs with the modify bit. A user with
    // only consult on rights 692 and 686 is let through on Infonavit and refused on Asistencia.
    const int bit = derecho == kDerechoInfonavit ? kBitConsulta : kBitModificacion;
    if (derecho > 0 && ServiciosForma::actuales().derecho(derecho, bit)) {
        return true;
    }
    mensaje = QStringLiteral("No es posible modificar datos ") + m_tabs.captionActivo() +
              QStringLiteral(" del Empleado");
    return false;
}

// Follows the same steps as puedeModificar, with the print bit outside Infonavit. The message is
// written only on refusal and names the active tab.
bool EmpOtros::puedeImprimir(QString &mensaje) const
{
    const int derecho = m_tabs.derechoActivo();
    const int bit = derecho == kDerechoInfonavit ? kBitConsulta : kBitImpresion;
    if (derecho > 0 && ServiciosForma::actuales().derecho(derecho, bit)) {
        return true;
    }
    mensaje = QStringLiteral("No es posible imprimir datos ") + m_tabs.captionActivo() +
              QStringLiteral(" del Empleado");
    return false;
}

void EmpOtros::conectaDatos()
{
    BaseEmpleado::conectaDatos();
    conectaLookup(lookupTablas("cdsRegimenContrataTrabajador"));
    conectaLookup(lookupTablas("cdsBancos"));
    // The base class connects before the two catalogs above are open, so the texts are worked out
    // again here, when the bank and regime can be found.
    calculaTextos(nullptr);
}

// The field is ignored: all the texts are recalculated whichever one changed.
void EmpOtros::calculaTextos(const Field *)
{
    m_tipoInfonavit->setValue(obtieneElemento(ListasFijas::lfTipoInfonavit, entero("CB_INFTIPO")));
    m_tipoBrigada->setValue(obtieneElemento(ListasFijas::lfTipoBrigada, entero("CB_BRG_TIP")));
    if (auto *banco = findChild<VelaTextBox *>(QStringLiteral("TB_ELEM_BAN"))) {
        banco->setValue(descripcion(lookupTablas("cdsBancos"), "CB_BANCO"));
    }
    QString regimen;
    // The regime is searched by its numeric value in TL_VALOR, and the description is read from
    // the row where locate leaves the catalog. If the catalog is closed or has no such value the
    // text stays empty, which also wipes the previous employee's regime.
    if (VelaLookupDataSet *regimenes = lookupTablas("cdsRegimenContrataTrabajador");
        regimenes != nullptr && regimenes->isActive() &&
        regimenes->locate(QStringLiteral("TL_VALOR"), OleVariant(entero("CB_REGIMEN")))) {
        if (const Field *f = regimenes->findField(QStringLiteral("TL_DESCRIP"))) {
            regimen = f->asString();
        }
    }
    m_regimen->setValue(regimen);
}

void EmpOtros::modificar()
{
    // The dialog learns which tab was active from its right number, not from its caption or
    // position.
    abreEditEmpOtros(dm(), m_tabs.derechoActivo());
}

void EmpOtros::borrarNIPClick()
{
    const auto &reinicia = ServiciosEmpleado::actuales().reiniciaNIP;
    // The button was enabled at construction, so the service is checked again at the moment of the
    // click.
    if (!reinicia) {
        return;
    }
    const QString caption = QString::fromUtf8(kEmpOtrosNIPCaption);
    if (reinicia(dm().empleado())) {
        dialogoInformacion(caption, QString::fromUtf8(kEmpOtrosNIPHecho), 0);
    } else {
        dialogoError(caption, QString::fromUtf8(kEmpOtrosNIPNoHecho), 0);
    }
}

} // namespace cardo
