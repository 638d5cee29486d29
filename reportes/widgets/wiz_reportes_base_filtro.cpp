/*
 * Builds and runs the calendar pages of a wizard that schedules a report. The constructor makes
 * one page per frequency, and a page joins the wizard's stack when the user moves forward from the
 * parameters page. Values enter through reiniciaFechas or cargaCalendario, are checked by
 * validaPagina on the way forward, and leave through cargaParametrosCalendario and
 * describeCalendario. The combo's index selects the page, its checks and the stored frequency
 * number, so the combo, the text tables and the Frecuencia values must keep one order. Check
 * groups load and store item numbers, not captions.
 */
#include "reportes/widgets/wiz_reportes_base_filtro.h"

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// This table and the two below follow the order of the Frecuencia values: entry 3 is the hourly
// one in the combo, in the page's object name and in its title. Moving an entry in one table alone
// would give a page another frequency's text.
const char *const kBfFrecuencias[] = {"Diario", "Semanal", "Mensual", "Por Hora", "Especial"};
const char *const kBfNombres[] = {"pDiario", "pSemanal", "pMensual", "pHora", "pEspecial"};
const char *const kBfTitulos[] = {"frecuencia diaria", "frecuencia semanal", "frecuencia mensual",
                                  "frecuencia por hora", "frecuencia especial"};
// Numbered from 1 by the constructor, so Domingo is 1, Lunes 2 and Sábado 7. A different order
// here would change the meaning of lists already stored.
const char *const kBfDias[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
const char *const kBfMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// Numbered from 0, unlike the weekdays and months: Primer is 0 and Último is 4.
const char *const kBfSemanas[] = {"Primer", "Segundo", "Tercer", "Cuarto", "Último"};

// Pairs each text with a number that counts up from primero: the months with primero 1 run from
// Enero 1 to Diciembre 12. The pointer carries no size, so cuantos must not exceed the table's
// length.
std::vector<std::pair<QString, int>> bfItems(const char *const *textos, int cuantos, int primero)
{
    std::vector<std::pair<QString, int>> items;
    for (int i = 0; i < cuantos; ++i) {
        items.emplace_back(QString::fromUtf8(textos[i]), primero + i);
    }
    return items;
}

// The label of a row whose field is inside a layout: its shortcut goes to the field.
QLabel *bfEtiqueta(const QString &texto, QWidget *campo)
{
    // campo must already have its parent, because the label becomes a child of that same widget
    // and is deleted with it.
    auto *etiqueta = new QLabel(texto, campo->parentWidget());
    etiqueta->setBuddy(campo);
    return etiqueta;
}

// A missing column and a null one both read as an empty text, so callers need no test of their own
// before parsing or comparing.
QString bfTextoCampo(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

} // namespace

// The boxes are children of grupo and m_items merely points at them, so the object must not be
// used once the group box is destroyed. columnas must be above zero, since each position comes
// from dividing by it.
GrupoChecksEnvio::GrupoChecksEnvio(QGroupBox *grupo, const std::vector<std::pair<QString, int>> &items,
                                   int columnas)
    : m_grupo(grupo)
{
    auto *rejilla = new QGridLayout(grupo);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setVerticalSpacing(2);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *caja = new QCheckBox(items[i].first, grupo);
        // Fills row by row: with 4 columns, item 5 lands in row 1, column 1, both counted from 0.
        rejilla->addWidget(caja, int(i) / columnas, int(i) % columnas);
        m_items.emplace_back(caja, items[i].second);
    }
}

// With Lunes and Viernes checked the weekday group gives "2,6". Nothing checked gives an empty
// text, which marca takes back as no selection.
QString GrupoChecksEnvio::lista() const
{
    QStringList numeros;
    for (const int n : this->numeros()) {
        numeros << QString::number(n);
    }
    return numeros.join(QLatin1Char(','));
}

// The order is that of m_items and not of the user's clicks. diasDelMesValidos depends on this to
// receive the days of the month in ascending order.
std::vector<int> GrupoChecksEnvio::numeros() const
{
    std::vector<int> numeros;
    for (const auto &[caja, numero] : m_items) {
        if (caja->isChecked()) {
            numeros.push_back(numero);
        }
    }
    return numeros;
}

// Works in two passes: the whole text is parsed before a box is touched, so a bad list throws with
// the checks still as they were.
void GrupoChecksEnvio::marca(const QString &lista)
{
    std::vector<int> numeros;
    // Splitting an empty text yields one empty part, which would fail as an integer. The test lets
    // a blank list mean that nothing is checked.
    if (!lista.trimmed().isEmpty()) {
        for (const QString &parte : lista.split(QLatin1Char(','))) {
            bool ok = false;
            // Spaces around a number are accepted, as in "2, 4", but "2,,4" throws because its
            // middle part is empty.
            const int n = parte.trimmed().toInt(&ok);
            if (!ok) {
                throw Error(QStringLiteral("'%1' no es un valor entero válido").arg(parte));
            }
            numeros.push_back(n);
        }
    }
    // Numbers without an item are ignored and repeated ones change nothing: "2,2,9" on the weekday
    // group checks Lunes alone.
    for (const auto &[caja, numero] : m_items) {
        caja->setChecked(std::find(numeros.begin(), numeros.end(), numero) != numeros.end());
    }
}

int GrupoChecksEnvio::seleccionados() const
{
    return int(numeros().size());
}

// ahora and year are kept as functions and called at each load or check, so a wizard left open
// still works with the current values. envio changes only wording: the page titles and the date
// label of the daily page.
WizReportesBaseFiltro::WizReportesBaseFiltro(std::function<QDateTime()> ahora, std::function<int()> year,
                                             bool envio, QWidget *parent)
    : CxBaseWizard(parent)
    , m_ahora(std::move(ahora))
    , m_year(std::move(year))
{
    m_frecuencia = new QComboBox(paginaParametros());
    m_frecuencia->setObjectName(QStringLiteral("cbFrecuencia"));
    for (const char *f : kBfFrecuencias) {
        m_frecuencia->addItem(QString::fromUtf8(f));
    }
    for (std::size_t i = 0; i < m_paginas.size(); ++i) {
        PaginaFrecuencia &p = m_paginas[i];
        p.pagina = new QWidget(this);
        p.pagina->setObjectName(QString::fromLatin1(kBfNombres[i]));
        // The page is not in the stack yet. Left visible, it would appear as a loose child on top
        // of the wizard when that is shown.
        p.pagina->hide();
        setEncabezado(
            p.pagina,
            QString::fromUtf8(envio ? "Envío con " : "Tarea con ") + QString::fromUtf8(kBfTitulos[i]),
            QString::fromUtf8("Indicar los parámetros de ejecución del envío con ") +
                QString::fromUtf8(kBfTitulos[i]) +
                (i == Especial ? QString::fromUtf8(" (se aplica una sola vez).") : QStringLiteral(".")));
        auto *columna = new QVBoxLayout(p.pagina);
        auto *forma = new QFormLayout;
        columna->addLayout(forma);
        p.fecha = new QDateEdit(p.pagina);
        p.fecha->setObjectName(QStringLiteral("fechaInicio"));
        p.fecha->setCalendarPopup(true);
        p.fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        forma->addRow(QString::fromUtf8(i == Diario && !envio ? "&Fecha de inicio de la tarea:"
                                                              : "&Fecha de inicio del envío:"),
                      p.fecha);
        p.hora = new QLineEdit(p.pagina);
        p.hora->setObjectName(QStringLiteral("hora"));
        // The mask keeps its colon in the text, so an untouched field reads as ":" and not as
        // empty. That is why the hour is read through horaCuatroDigitos.
        p.hora->setInputMask(QStringLiteral("99:99;_"));
        p.hora->setMaximumWidth(70);
        auto *filaHora = new QHBoxLayout;
        filaHora->addWidget(p.hora);
        filaHora->addWidget(new QLabel(QStringLiteral("Formato de 24 horas"), p.pagina));
        filaHora->addStretch();
        forma->addRow(bfEtiqueta(QStringLiteral("&Hora servidor:"), p.hora), filaHora);
        // The monthly and special pages keep repeticion null, so code that walks all the pages
        // must test the pointer first.
        if (i == Diario || i == Semanal || i == PorHora) {
            p.repeticion = new QLineEdit(p.pagina);
            p.repeticion->setObjectName(QStringLiteral("repeticion"));
            // The validator lets a 0 be typed, which validaRepeticion refuses later. The length
            // limit also cuts text set from code: a loaded "12" shows as "1" on the hourly page.
            p.repeticion->setValidator(new QIntValidator(0, i == PorHora ? 9 : 99, p.repeticion));
            p.repeticion->setMaxLength(i == PorHora ? 1 : 2);
            p.repeticion->setMaximumWidth(50);
            auto *filaRep = new QHBoxLayout;
            filaRep->addWidget(p.repeticion);
            filaRep->addWidget(new QLabel(QString::fromUtf8(i == Diario    ? "día(s)"
                                                            : i == Semanal ? "semanas(s)"
                                                                           : "hora(s)"),
                                          p.pagina));
            filaRep->addStretch();
            forma->addRow(bfEtiqueta(QStringLiteral("&Repetirse cada:"), p.repeticion), filaRep);
        }
        if (i == Semanal) {
            auto *grupo = new QGroupBox(QString::fromUtf8("Aplicar a los siguientes &días:"), p.pagina);
            grupo->setObjectName(QStringLiteral("chksFrecuenciaDias"));
            m_diasSemana = std::make_unique<GrupoChecksEnvio>(grupo, bfItems(kBfDias, 7, 1), 4);
            columna->addWidget(grupo);
        }
        if (i == Mensual) {
            auto *grupoMeses = new QGroupBox(QString::fromUtf8("Aplicar en los sig. &meses:"), p.pagina);
            grupoMeses->setObjectName(QStringLiteral("chkMMeses"));
            m_meses = std::make_unique<GrupoChecksEnvio>(grupoMeses, bfItems(kBfMeses, 12, 1), 6);
            columna->addWidget(grupoMeses);
            m_porDiasMes = new QRadioButton(QString::fromUtf8("Días del mes:"), p.pagina);
            m_porDiasMes->setObjectName(QStringLiteral("rDiasMes"));
            // Checked before the toggled signal is connected, so nothing reacts to it here. The
            // direct call to habilitaMensual further down sets the starting state.
            m_porDiasMes->setChecked(true);
            columna->addWidget(m_porDiasMes);
            auto *grupoDias = new QGroupBox(p.pagina);
            grupoDias->setObjectName(QStringLiteral("chkMDiasMes"));
            std::vector<std::pair<QString, int>> dias;
            for (int d = 1; d <= 31; ++d) {
                dias.emplace_back(QString::number(d), d);
            }
            // Último carries 0, which no real day uses, and stands after 31: with both checked the
            // list is "31,0".
            dias.emplace_back(QString::fromUtf8("Último"), 0);
            m_diasMes = std::make_unique<GrupoChecksEnvio>(grupoDias, dias, 11);
            columna->addWidget(grupoDias);
            m_porDiasSemana = new QRadioButton(QString::fromUtf8("Días por semana:"), p.pagina);
            m_porDiasSemana->setObjectName(QStringLiteral("rDiasSemana"));
            columna->addWidget(m_porDiasSemana);
            auto *filaSemanas = new QHBoxLayout;
            auto *grupoSemanas = new QGroupBox(p.pagina);
            grupoSemanas->setObjectName(QStringLiteral("chkMNumero"));
            m_semanasMes = std::make_unique<GrupoChecksEnvio>(grupoSemanas, bfItems(kBfSemanas, 5, 0), 5);
            auto *grupoDiasSemana = new QGroupBox(p.pagina);
            grupoDiasSemana->setObjectName(QStringLiteral("chkMDias"));
            // Uses the same weekday numbers as the weekly page's group, which lets both be loaded
            // from the one column CA_DOWS.
            m_diasMesSemana = std::make_unique<GrupoChecksEnvio>(grupoDiasSemana, bfItems(kBfDias, 7, 1), 7);
            filaSemanas->addWidget(grupoSemanas);
            columna->addLayout(filaSemanas);
            columna->addWidget(grupoDiasSemana);
            // Connected after the three groups exist, because habilitaMensual dereferences them
            // all. One button is enough: both radio buttons share a parent, so checking either one
            // toggles the other.
            connect(m_porDiasMes, &QRadioButton::toggled, this, [this] { habilitaMensual(); });
            habilitaMensual();
        }
        p.notificacion =
            new QCheckBox(QString::fromUtf8("&Enviar notificación cuando no hay datos:"), p.pagina);
        p.notificacion->setObjectName(QStringLiteral("notificacion"));
        p.notificacion->setLayoutDirection(Qt::RightToLeft);
        auto *filaAviso = new QHBoxLayout;
        filaAviso->addWidget(p.notificacion);
        filaAviso->addStretch();
        columna->addLayout(filaAviso);
        columna->addStretch();
    }
    // Arriving on a frequency page focuses its date (the base's own move handling stays).
    connect(wizardControl(), &QStackedWidget::currentChanged, this, [this] {
        for (const PaginaFrecuencia &p : m_paginas) {
            if (wizardControl()->currentWidget() == p.pagina) {
                p.fecha->setFocus();
            }
        }
    });
}

// Call it once per wizard, since a widget accepts a single layout and Qt refuses a second. columna
// is a pure output, and this method does not place the frequency combo in either layout.
QFormLayout *WizReportesBaseFiltro::preparaPaginas(const QString &descripcionEjecucion, QVBoxLayout *&columna)
{
    setEncabezado(paginaEjecucion(), QStringLiteral("Presione aplicar para iniciar el proceso"),
                  descripcionEjecucion);
    advertencia()->setText(
        QString::fromUtf8("El envío de reporte será registrado y programado según la "
                          "configuración de parámetros indicados en los pasos anteriores."));
    columna = new QVBoxLayout(paginaParametros());
    auto *forma = new QFormLayout;
    columna->addLayout(forma);
    return forma;
}

int WizReportesBaseFiltro::frecuenciaElegida() const
{
    // The combo reports -1 when nothing is selected. That is read as 0, Diario, so the result can
    // index m_paginas directly.
    return std::max(0, m_frecuencia->currentIndex());
}

// Disabling a group leaves its boxes checked, so the selection comes back if the user returns to
// that mode. For the same reason cargaParametrosCalendario decides by the radio button and not by
// which boxes are checked.
void WizReportesBaseFiltro::habilitaMensual()
{
    const bool porDias = m_porDiasMes->isChecked();
    m_diasMes->grupo()->setEnabled(porDias);
    m_semanasMes->grupo()->setEnabled(!porDias);
    m_diasMesSemana->grupo()->setEnabled(!porDias);
}

// "8:5" gives "0805", "830" gives "0830" and a bare ":" gives the empty text. The range is not
// looked at: "99:99" gives "9999", which horaValida then refuses.
QString WizReportesBaseFiltro::horaCuatroDigitos(const QString &texto)
{
    QString limpio = texto;
    limpio.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    // The colon is removed from a copy, because limpio still needs it for the split below.
    if (QString(limpio).remove(QLatin1Char(':')).isEmpty()) {
        return {};
    }
    // A text without the separator is the four digits as typed.
    if (!limpio.contains(QLatin1Char(':'))) {
        return limpio.left(4).rightJustified(4, QLatin1Char('0'));
    }
    const QStringList partes = limpio.split(QLatin1Char(':'));
    const QString hh = partes.value(0).right(2).rightJustified(2, QLatin1Char('0'));
    const QString mm = partes.value(1).left(2).rightJustified(2, QLatin1Char('0'));
    return hh + mm;
}

// Expects the output of horaCuatroDigitos: "2359" passes, "2400" and "1260" do not, and an empty
// text fails on its length. The lower bounds matter because a pair such as "-1" also parses as a
// number.
bool WizReportesBaseFiltro::horaValida(const QString &hhmm)
{
    if (hhmm.size() != 4) {
        return false;
    }
    bool okH = false;
    bool okM = false;
    const int h = hhmm.left(2).toInt(&okH);
    const int m = hhmm.mid(2).toInt(&okM);
    return okH && okM && h >= 0 && h < 24 && m >= 0 && m < 60;
}

// Days must come in ascending order, with 0 allowed anywhere. For days 30 and 31, months 2 and 4
// fail, as neither has 31 days, while months 2 and 3 pass thanks to March.
bool WizReportesBaseFiltro::diasDelMesValidos(const std::vector<int> &dias, const std::vector<int> &meses,
                                              int year)
{
    bool valido = true;
    for (const int dia : dias) {
        if (dia == 0) {
            return true;
        }
        if (dia > 29) {
            // Each day above 29 overwrites the result, so the highest one decides, which is enough
            // because a month with 31 days also has a 30th. With no months, or a year outside 1900
            // to 2099, the answer is false.
            valido = std::any_of(meses.begin(), meses.end(), [&](int mes) {
                return year >= 1900 && year <= 2099 && QDate(year, mes, 1).daysInMonth() >= dia;
            });
        }
    }
    return valido;
}

// Reads the hour of the chosen frequency's page, which can be empty or out of range until
// validaPagina has accepted that page.
QString WizReportesBaseFiltro::horaTexto() const
{
    return horaCuatroDigitos(m_paginas[std::size_t(frecuenciaElegida())].hora->text());
}

QWidget *WizReportesBaseFiltro::paginaFrecuenciaActual() const
{
    return m_paginas[std::size_t(frecuenciaElegida())].pagina;
}

void WizReportesBaseFiltro::reiniciaFechas()
{
    // The clock is read once, so the date and the hour agree on all the pages even when midnight
    // passes meanwhile.
    const QDateTime ahora = m_ahora();
    for (std::size_t i = 0; i < m_paginas.size(); ++i) {
        PaginaFrecuencia &p = m_paginas[i];
        p.fecha->setDate(ahora.date());
        // The digits go in without a colon and the input mask supplies it: "0830" shows as 08:30.
        p.hora->setText(ahora.time().toString(QStringLiteral("HHmm")));
        if (p.repeticion != nullptr) {
            p.repeticion->setText(i == PorHora ? QStringLiteral("8") : QStringLiteral("1"));
        }
    }
}

// Columns that are missing or null fall back to the weekly frequency and today's date, while the
// hour and the repetition stay blank and must be filled in before their page is accepted.
void WizReportesBaseFiltro::cargaCalendario(const ClientDataSet &ds)
{
    const Field *frec = ds.findField(QStringLiteral("CA_FREC"));
    const int frecuencia = frec == nullptr || frec->isNull() ? Semanal : frec->asInteger();
    // The clamp keeps the index on one of the five entries: a stored 9 selects 4 and a stored -1
    // selects 0.
    m_frecuencia->setCurrentIndex(std::clamp(frecuencia, 0, 4));
    const Field *fecha = ds.findField(QStringLiteral("CA_FECHA"));
    const QDate dia = fecha == nullptr || fecha->isNull() ? m_ahora().date() : fecha->asDateTime().toQDate();
    const QString hora = bfTextoCampo(ds, "CA_HORA");
    const QString repeticion = bfTextoCampo(ds, "CA_RECUR");
    // Only an exact "N" turns the notice off. A missing or null column leaves it on.
    const bool aviso = bfTextoCampo(ds, "RU_VACIO") != QLatin1String("N");
    // All the pages receive the same values, so the user can switch to another frequency without
    // losing the stored date and hour.
    for (PaginaFrecuencia &p : m_paginas) {
        p.fecha->setDate(dia);
        p.hora->setText(hora);
        if (p.repeticion != nullptr) {
            p.repeticion->setText(repeticion);
        }
        p.notificacion->setChecked(aviso);
    }
    // Only the groups of the stored frequency are loaded and the others keep their state. marca
    // throws on a malformed list, and by then the values set above are already in the controls.
    if (frecuencia == Semanal) {
        m_diasSemana->marca(bfTextoCampo(ds, "CA_DOWS"));
    } else if (frecuencia == Mensual) {
        (bfTextoCampo(ds, "CA_MES_ON").trimmed() == QLatin1String("1") ? m_porDiasMes : m_porDiasSemana)
            ->setChecked(true);
        m_diasMesSemana->marca(bfTextoCampo(ds, "CA_DOWS"));
        m_semanasMes->marca(bfTextoCampo(ds, "CA_MESWEEK"));
        m_meses->marca(bfTextoCampo(ds, "CA_MESES"));
        m_diasMes->marca(bfTextoCampo(ds, "CA_MESDIAS"));
    }
}

// Keeps at most one frequency page in the stack, so going back, choosing another frequency and
// moving forward again replaces the earlier page.
void WizReportesBaseFiltro::muestraPaginaFrecuencia()
{
    QStackedWidget *pila = wizardControl();
    for (const PaginaFrecuencia &p : m_paginas) {
        if (pila->indexOf(p.pagina) >= 0) {
            // Removing a page from the stack does not delete it, so its controls keep their values
            // for the next time it is shown.
            pila->removeWidget(p.pagina);
            p.pagina->hide();
        }
    }
    // The position is looked up after the removals, because taking pages out can shift the index
    // of the parameters page.
    pila->insertWidget(pila->indexOf(paginaParametros()) + 1, paginaFrecuenciaActual());
    actualizaPagina();
}

// canMove works both ways: a false from the caller is respected, and a failed check sets it to
// false. Backward moves skip the checks, so the user can leave a page that holds a bad hour.
void WizReportesBaseFiltro::antesDeMoverBase(bool &canMove)
{
    if (!wizard().adelante() || !canMove) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        muestraPaginaFrecuencia();
        return;
    }
    for (std::size_t i = 0; i < m_paginas.size(); ++i) {
        if (actual == m_paginas[i].pagina) {
            canMove = validaPagina(int(i));
        }
    }
}

// The hour is normalized before it is judged, so the error text shows it padded: typing 25:1
// reports "25:01".
bool WizReportesBaseFiltro::validaHora(const PaginaFrecuencia &p)
{
    const QString hora = horaCuatroDigitos(p.hora->text());
    if (hora.isEmpty()) {
        return errorEnControl(QString::fromUtf8("La hora no puede ir vacía."), p.hora);
    }
    if (!horaValida(hora)) {
        return errorEnControl(QStringLiteral("La hora \"%1:%2\" es inválida.").arg(hora.left(2), hora.mid(2)),
                              p.hora);
    }
    return true;
}

// An empty field fails like a 0 does, since it does not parse. maximo is 9 for the hourly page and
// 99 for the daily and weekly ones.
bool WizReportesBaseFiltro::validaRepeticion(const PaginaFrecuencia &p, int maximo)
{
    bool ok = false;
    const int n = p.repeticion->text().trimmed().toInt(&ok);
    if (!ok || n < 1 || n > maximo) {
        return errorEnControl(QString::fromUtf8("El valor de la repetición debe ser entre 1 y 99."),
                              p.repeticion);
    }
    return true;
}

bool WizReportesBaseFiltro::validaPagina(int frecuencia)
{
    const PaginaFrecuencia &p = m_paginas[std::size_t(frecuencia)];
    // The hour is checked first for all the frequencies, so the cases below can split it into two
    // valid pairs of digits. The first failure ends the method, and the user sees one error at a
    // time.
    if (!validaHora(p)) {
        return false;
    }
    switch (frecuencia) {
    case Semanal:
        if (m_diasSemana->seleccionados() == 0) {
            return errorEnControl(QString::fromUtf8("Se debe indicar al menos 1 día para realizar el envío."),
                                  m_diasSemana->grupo());
        }
        return validaRepeticion(p, 99);
    case Diario:
        return validaRepeticion(p, 99);
    case PorHora:
        return validaRepeticion(p, 9);
    case Especial: {
        // One reading of the clock serves the date and hour comparisons, so they cannot fall on
        // different days.
        const QDateTime ahora = m_ahora();
        if (p.fecha->date() < ahora.date()) {
            return errorEnControl(
                QString::fromUtf8("No se puede programar el envío con una fecha menor a la de hoy."),
                p.fecha);
        }
        if (p.fecha->date() == ahora.date()) {
            const QString hora = horaCuatroDigitos(p.hora->text());
            const int elegida = hora.left(2).toInt() * 60 + hora.mid(2).toInt();
            const int actual = ahora.time().hour() * 60 + ahora.time().minute();
            // On the same day the hour must be at least 60 minutes ahead. At 10:30, 11:15 fails
            // with a gap of 45 and 11:30 passes with 60; 09:00 is 90 minutes away and fails on its
            // lower hour instead.
            if (std::abs(elegida - actual) < 60 || hora.left(2).toInt() < ahora.time().hour()) {
                return errorEnControl(
                    QString::fromUtf8(
                        "La hora indicada debe ser una hora mayor que la hora actual del sistema") +
                        QStringLiteral("\r\n") +
                        QString::fromUtf8("para que le sea posible al mecanismo programar el envío."),
                    p.hora);
            }
        }
        return true;
    }
    case Mensual:
        if (m_meses->seleccionados() == 0) {
            return errorEnControl(QString::fromUtf8("Se debe indicar al menos 1 mes para realizar el envío."),
                                  m_meses->grupo());
        }
        // Only the mode of the checked radio button is validated, so checks left in the disabled
        // groups cannot block the page.
        if (m_porDiasMes->isChecked()) {
            if (m_diasMes->seleccionados() == 0) {
                return errorEnControl(
                    QString::fromUtf8("Se debe indicar al menos 1 día al mes para realizar el envío."),
                    m_diasMes->grupo());
            }
            if (!diasDelMesValidos(m_diasMes->numeros(), m_meses->numeros(), m_year())) {
                return errorEnControl(
                    QString::fromUtf8("Has seleccionado un día que no es parte de los meses seleccionados.") +
                        QStringLiteral("\r\n") +
                        QString::fromUtf8(
                            "Debes incluir al menos 1 mes que tenga todos los días seleccionados."),
                    m_diasMes->grupo());
            }
            return true;
        }
        // The weeks are tested before the weekdays, and both need a check: a week without a
        // weekday, or the reverse, names no day.
        for (GrupoChecksEnvio *g : {m_semanasMes.get(), m_diasMesSemana.get()}) {
            if (g->seleccionados() == 0) {
                return errorEnControl(
                    QString::fromUtf8("Se debe indicar al menos 1 día por semana para realizar el envío."),
                    g->grupo());
            }
        }
        return true;
    default:
        return true;
    }
}

// Meant for after validaPagina has passed: the hour is split without a further test. The same
// entries are added for all the frequencies, with neutral values where one does not apply.
void WizReportesBaseFiltro::cargaParametrosCalendario()
{
    const int f = frecuenciaElegida();
    const PaginaFrecuencia &p = m_paginas[std::size_t(f)];
    const QString hora = horaTexto();
    VelaParams &l = parameterList();
    l.addDateTime(QStringLiteral("FechaInicio"),
                  DateTime::fromQDateTime(
                      QDateTime(p.fecha->date(), QTime(hora.left(2).toInt(), hora.mid(2).toInt()))));
    l.addString(QStringLiteral("Hora"), hora);
    l.addInteger(QStringLiteral("Frecuencia"), f);
    // Pages without a repetition field send 0.
    l.addInteger(QStringLiteral("Recurrencia"),
                 p.repeticion != nullptr ? p.repeticion->text().trimmed().toInt() : 0);
    const bool mensual = f == Mensual;
    // porDias and porSemana are both false outside the monthly frequency and exactly one is true
    // within it, so DiasMes and SemanaMes are never filled together.
    const bool porDias = mensual && m_porDiasMes->isChecked();
    const bool porSemana = mensual && !porDias;
    l.addString(QStringLiteral("Meses"), mensual ? m_meses->lista() : QString());
    l.addString(QStringLiteral("DiasMes"), porDias ? m_diasMes->lista() : QString());
    l.addString(QStringLiteral("SemanaMes"), porSemana ? m_semanasMes->lista() : QString());
    l.addString(QStringLiteral("Dias"), f == Semanal ? m_diasSemana->lista()
                                        : porSemana  ? m_diasMesSemana->lista()
                                                     : QString());
    // A monthly calendar by days of the month sends 1, by weekdays of given weeks 2, and the other
    // frequencies 0. cargaCalendario reads the text "1" in CA_MES_ON as the first of these.
    l.addInteger(QStringLiteral("TipoMes"), porDias ? 1 : porSemana ? 2 : 0);
    // The frequencies other than Especial send the fixed date 30/12/1899 here, so the entry is
    // present in each list.
    l.addDate(QStringLiteral("FechaEspecial"), f == Especial ? DateTime::fromQDate(p.fecha->date())
                                                             : DateTime::fromQDate(QDate(1899, 12, 30)));
    l.addString(QStringLiteral("EnvioNotificacion"),
                p.notificacion->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// Writes texts for the summary and leaves the stored parameters alone. The hour is put back
// together from its four digits, so "0805" reads 08:05.
void WizReportesBaseFiltro::describeCalendario()
{
    const int f = frecuenciaElegida();
    const QString hora = horaTexto();
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Frecuencia"), m_frecuencia->itemText(f));
    d.addString(QString::fromUtf8("Fecha de inicio del envío"),
                m_paginas[std::size_t(f)].fecha->date().toString(QStringLiteral("dd/MM/yyyy")));
    d.addString(QStringLiteral("Hora"), hora.left(2) + QLatin1Char(':') + hora.mid(2));
}

} // namespace cardo
