/*
 * Shows an event list with the columns its rows really use. On each show, banderasEnUso scans the
 * data set and yields one Boolean per flag, eegColumnas supplies the candidate columns with the
 * flag each belongs to, and showEvent keeps those whose field exists and whose flag is in use. It
 * then installs the display formats and text handlers on the fields, hides the whole grid and
 * brings back the kept columns in order. The flag numbers tie the two tables together: a column's
 * 1-based number picks entry number minus one in kEegBanderas and in the result of the scan.
 */
#include "recursos/widgets/emp_eventos_grid_select.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>

#include <vector>

namespace cardo {

namespace {

// Position in kEegBanderas is the flag's identity: the entry at index 0 is flag 1. Inserting or
// reordering entries means renumbering the columns in eegColumnas and the list in
// eegSoloConBandera.
struct EegBandera
{
    const char *campo;
    bool conTexto; // in use when the text is not empty (else when it is "S")
};

// The flags 1..11 in order.
constexpr EegBandera kEegBanderas[EmpEventosGridSelect::kBanderas] = {
    {"TV_CAMBSAL", false}, {"TV_CAMBPUE", false}, {"TV_CAMBTUR", false}, {"TV_CAMBCON", false},
    {"TV_CAMBTSS", false}, {"TV_ALTA", false},    {"TV_BAJA", false},    {"TV_CAMBNIV", false},
    {"TV_KARDEX", true},   {"TV_CAMPO", true},    {"TV_CAMBNOM", false},
};

// One candidate column: the field to find in the data set, the header text, the width in pixels
// and the flag that brings it in. TV_MONTO carries 9, so it depends on entry 8 of kEegBanderas,
// TV_KARDEX.
struct EegColumna
{
    QString campo;
    QString titulo;
    int ancho;
    int bandera; // 1..11
};

// The columns of the flags, in the order they are appended.
std::vector<EegColumna> eegColumnas(const std::function<bool(int)> &global,
                                    const std::function<QString(int)> &nombreNivel)
{
    std::vector<EegColumna> c = {
        {QStringLiteral("TV_PUESTO"), QStringLiteral("Puesto"), 43, 2},
        {QStringLiteral("TV_CLASIFI"), QStringLiteral("Clasif."), 40, 2},
        {QStringLiteral("TV_AUTOSAL"), QStringLiteral("Tab"), 25, 1},
        {QStringLiteral("TV_SALARIO"), QStringLiteral("Salario"), 65, 1},
    };
    for (int i = 1; i <= 5; ++i) {
        c.push_back({QStringLiteral("TV_OTRAS_%1").arg(i), QStringLiteral("Fija #%1").arg(i), 40, 1});
    }
    c.insert(c.end(), {
                          {QStringLiteral("TV_TABLASS"), QStringLiteral("Tabla Ley"), 54, 5},
                          {QStringLiteral("TV_KARDEX"), QStringLiteral("Kardex"), 45, 9},
                          {QStringLiteral("TV_MONTO"), QStringLiteral("Monto"), 50, 9},
                          {QStringLiteral("TV_TURNO"), QStringLiteral("Turno"), 42, 3},
                          {QStringLiteral("TV_TIPONOM"), QString::fromUtf8("Tipo Nómina."), 65, 11},
                          {QStringLiteral("TV_CONTRAT"), QStringLiteral("Contrato"), 48, 4},
                          {QStringLiteral("TV_FEC_CON"), QStringLiteral("Renovar al"), 75, 4},
                      });
    // A level whose name is blank gets no column, and neither does any level when no name function
    // was given. With names for levels 1 and 3 alone, TV_NIVEL1 and TV_NIVEL3 are appended side by
    // side.
    for (int i = 1; i <= 9; ++i) {
        const QString nombre = nombreNivel ? nombreNivel(i) : QString();
        if (!nombre.trimmed().isEmpty()) {
            c.push_back({QStringLiteral("TV_NIVEL%1").arg(i), nombre, 60, 8});
        }
    }
    c.insert(c.end(), {
                          {QStringLiteral("TV_BAJA"), QStringLiteral("Baja"), 30, 7},
                          {QStringLiteral("TV_MOT_BAJ"), QStringLiteral("Motivo Baja"), 60, 7},
                          {QStringLiteral("TV_FEC_BSS"), QStringLiteral("Baja Imss"), 75, 7},
                          {QStringLiteral("TV_NOMYEAR"), QString::fromUtf8("Año"), 30, 7},
                          {QStringLiteral("TV_NOMTIPO"), QStringLiteral("Tipo"), 65, 7},
                          {QStringLiteral("TV_NOMNUME"), QString::fromUtf8("# Nómina"), 50, 7},
                          {QStringLiteral("TV_ALTA"), QStringLiteral("Alta"), 30, 6},
                      });
    // The slot column needs setting 128 on as well as flag 6 in use; without a settings function
    // it is left out.
    if (global && global(128)) {
        c.push_back({QStringLiteral("TV_PLAZA"), QStringLiteral("Plaza"), 50, 6});
    }
    c.insert(c.end(), {
                          {QStringLiteral("TV_PATRON"), QString::fromUtf8("Patrón"), 35, 6},
                          {QStringLiteral("TV_FEC_ANT"), QStringLiteral("Antig. desde"), 75, 6},
                          {QStringLiteral("TV_CAMPO"), QStringLiteral("Campo"), 80, 10},
                          {QStringLiteral("TV_VALOR"), QStringLiteral("Valor"), 150, 10},
                      });
    return c;
}

// Tells which flags make their columns blank in the rows that lack the flag. The columns of flags
// 6, 7, 9, 10 and 11 show their value in any row once the column is visible.
bool eegSoloConBandera(int bandera)
{
    return bandera == 1 || bandera == 2 || bandera == 3 || bandera == 4 || bandera == 5 || bandera == 8;
}

} // namespace

EmpEventosGridSelect::EmpEventosGridSelect(std::function<bool(int)> global,
                                           std::function<QString(int)> nombreNivel, QWidget *parent)
    : BaseGridSelect(parent)
    , m_global(std::move(global))
    , m_nombreNivel(std::move(nombreNivel))
{
    setObjectName(QStringLiteral("EmpEventosGridSelect"));
    setWindowTitle(QStringLiteral("Aplicar Eventos"));
}

// Walks the rows once and marks the flags found. Fields are looked up before the loop, so each row
// costs one read per flag still pending. No flag field, an inactive set or an empty one gives all
// false without moving the cursor.
EmpEventosGridSelect::Banderas EmpEventosGridSelect::banderasEnUso(ClientDataSet &dataSet)
{
    Banderas enUso{};
    std::array<const Field *, kBanderas> campos{};
    int presentes = 0;
    for (int i = 0; i < kBanderas; ++i) {
        campos[i] = dataSet.findField(QLatin1String(kEegBanderas[i].campo));
        presentes += campos[i] != nullptr ? 1 : 0;
    }
    if (presentes == 0 || !dataSet.isActive() || dataSet.recordCount() == 0) {
        return enUso;
    }
    // Held until the function returns, so the bound controls stay quiet during the walk and also
    // while the bookmark below is restored.
    const ClientDataSet::ControlsDisabled quietos(dataSet);
    const RecordId actual = dataSet.bookmark();
    int usadas = 0;
    // usadas counts the flags already marked, and reaching presentes ends the walk early: with two
    // flag fields in the list, both marked by row 3, row 4 is not examined.
    for (dataSet.first(); !dataSet.eof() && usadas < presentes; dataSet.next()) {
        for (int i = 0; i < kBanderas; ++i) {
            if (campos[i] == nullptr || enUso[i]) {
                continue;
            }
            const QString texto = campos[i]->asString();
            // Text flags ignore surrounding blanks, so a TV_KARDEX of spaces is not in use. The
            // others need exactly "S"; a lower case "s" does not count.
            if (kEegBanderas[i].conTexto ? !texto.trimmed().isEmpty() : texto == QLatin1String("S")) {
                enUso[i] = true;
                ++usadas;
            }
        }
    }
    if (dataSet.bookmarkValid(actual)) {
        dataSet.gotoBookmark(actual);
    }
    return enUso;
}

// Goes by visual position and translates it to the logical column, because showEvent moves the
// sections. A visible column with no field adds an empty string, so the list keeps one entry per
// visible column.
QStringList EmpEventosGridSelect::columnasVisibles() const
{
    QStringList nombres;
    const QHeaderView *cabecera = grid()->horizontalHeader();
    for (int v = 0; v < cabecera->count(); ++v) {
        const int c = cabecera->logicalIndex(v);
        if (!grid()->isColumnHidden(c)) {
            const Field *campo = grid()->tableModel()->fieldAt(c);
            nombres << (campo != nullptr ? campo->fieldName() : QString());
        }
    }
    return nombres;
}

// Everything is worked out again on each show, since the rows may have changed since the last one.
// Without a data set just the base handling runs.
void EmpEventosGridSelect::showEvent(QShowEvent *event)
{
    ClientDataSet *ds = dataset();
    if (ds != nullptr) {
        const Banderas enUso = banderasEnUso(*ds);
        struct Visible
        {
            QString campo;
            QString titulo;
            int ancho;
        };
        // These four are shown whatever the flags say, if the grid has them. Width 0 means the
        // current width is left alone.
        std::vector<Visible> orden = {{QStringLiteral("CB_CODIGO"), QString::fromUtf8("Código"), 0},
                                      {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre"), 0},
                                      {QStringLiteral("EV_CODIGO"), QStringLiteral("Evento"), 0},
                                      {QStringLiteral("TV_FECHA"), QStringLiteral("Fecha Reg."), 0}};
        if (Field *f = ds->findField(QStringLiteral("TV_FECHA"))) {
            f->setDisplayFormat(QStringLiteral("dd/mmm/yyyy"));
        }
        for (const EegColumna &c : eegColumnas(m_global, m_nombreNivel)) {
            Field *campo = ds->findField(c.campo);
            if (campo == nullptr || !enUso[c.bandera - 1]) {
                continue;
            }
            orden.push_back({c.campo, c.titulo, c.ancho});
            if (eegSoloConBandera(c.bandera)) {
                const QString bandera = QLatin1String(kEegBanderas[c.bandera - 1].campo);
                const QString formato =
                    c.campo == QLatin1String("TV_SALARIO") ? QStringLiteral("#,0.00") : QString();
                // The handler stays on the field after this method ends, so it owns copies of the
                // flag name and the format. It looks the flag up at each call, in the row being
                // drawn: a row with TV_CAMBSAL "N" and TV_SALARIO 0 shows blank and not "0.00".
                campo->events().onGetText = [bandera, formato](const Field &f, bool) {
                    const Field *b = f.dataSet().findField(bandera);
                    if (b == nullptr || b->asString() != QLatin1String("S") || f.isNull()) {
                        return QString();
                    }
                    return formato.isEmpty() ? f.asString() : formatFloat(formato, f.asFloat());
                };
            } else if (c.campo == QLatin1String("TV_MONTO")) {
                campo->setDisplayFormat(QStringLiteral("#,0.00"));
            } else if (c.campo == QLatin1String("TV_FEC_BSS")) {
                campo->setDisplayFormat(QStringLiteral("dd/mmm/yyyy"));
            } else if (c.campo == QLatin1String("TV_NOMTIPO") || c.campo == QLatin1String("TV_TIPONOM")) {
                const bool baja = c.campo == QLatin1String("TV_NOMTIPO");
                const QString bandera = baja ? QStringLiteral("TV_BAJA") : QStringLiteral("TV_CAMBNOM");
                const ListasFijas lista = baja ? ListasFijas::lfTipoNomina : ListasFijas::lfTipoPeriodo;
                // Turns the stored number into its list text when the row's flag is "S". In other
                // rows, or when the list has no text for the number, the raw value is shown, so a
                // code is not lost from view.
                campo->events().onGetText = [bandera, lista](const Field &f, bool) {
                    const Field *b = f.dataSet().findField(bandera);
                    if (f.isNull()) {
                        return QString();
                    }
                    if (b == nullptr || b->asString() != QLatin1String("S")) {
                        return f.asString();
                    }
                    const QString texto = obtieneElemento(lista, f.asInteger());
                    return texto.isEmpty() ? f.asString() : texto;
                };
            }
        }
        QHeaderView *cabecera = grid()->horizontalHeader();
        for (int c = 0; c < grid()->model()->columnCount(); ++c) {
            // Hiding all columns first keeps one that an earlier show brought in from staying when
            // its flag is no longer used.
            grid()->setColumnHidden(c, true);
        }
        int destino = 0;
        for (const Visible &v : orden) {
            for (int c = 0; c < grid()->model()->columnCount(); ++c) {
                Field *campo = grid()->tableModel()->fieldAt(c);
                if (campo == nullptr || campo->fieldName().compare(v.campo, Qt::CaseInsensitive) != 0) {
                    continue;
                }
                campo->setDisplayLabel(v.titulo);
                grid()->setColumnHidden(c, false);
                // Each kept column moves to the next position from the left. Positions below
                // destino are already settled and a move from further right does not disturb them,
                // so the final order is that of orden.
                cabecera->moveSection(cabecera->visualIndex(c), destino++);
                if (v.ancho > 0) {
                    grid()->setColumnWidth(c, v.ancho);
                }
            }
        }
    }
    BaseGridSelect::showEvent(event);
}

} // namespace cardo
