#pragma once

// The bare Qt floor of a screen's work. While a step of the program runs, a watcher takes the
// census of every window it shows (its size, its widgets by the Qt class each is built on, what
// they show, the rows and columns of its grids); the floor then builds the same windows again
// from plain Qt widgets (each grid a QTableView over a plain table model of the same texts), in
// plain grid layouts, shows them at the same size, paints them where the step's windows were
// painted, and closes them. That is the least any program showing the same screens through Qt
// does, so a screen step is held against its server calls plus its floor.
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace cardo {

// One widget of a window: the Qt class it is built on and what it shows (a combo's items, a tab
// widget's tab texts, a tool bar's actions).
struct PisoWidget
{
    const QMetaObject *clase = nullptr;
    QString texto;
    QStringList elementos;
    bool oculto = false;
    // The page of a tab widget it lies on, when it lies on one: the tab widget by its place among
    // the window's widgets, and the page's index. Not written to a census file, whose floor lays
    // its widgets out over the pages in turn.
    int pestanas = -1;
    int pagina = -1;
};

// One grid of a window: its column titles and its cells' texts, row after row.
struct PisoGrid
{
    QStringList titulos;
    int renglones = 0;
    QStringList celdas;
};

// What the step did in one of a window's widgets, the widget by its place among the window's
// widgets: a page of a tab widget brought forward (pagina is its index), or a key typed into an
// edit or a combo. Those done before the window was first painted (previa) set it up as it shows.
struct PisoAccion
{
    std::size_t widget = 0;
    int pagina = -1;
    int tecla = 0;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    bool previa = false;
};

// A window as the step showed it: a window of its own (a dialog) or a page of the main window.
struct PisoVentana
{
    QSize tamano;
    bool dialogo = true;
    bool pintada = false;
    // The window was there before the step, which showed it again (a dialog the program keeps
    // and reuses): the floor builds its copy once and shows that again too. Not written to a
    // census file, whose windows a program of its own builds from nothing.
    bool reusada = false;
    std::vector<PisoWidget> widgets;
    std::vector<PisoGrid> grids;
    // The pages the step brought forward and the keys it typed, in their order. Not written to a
    // census file either.
    std::vector<PisoAccion> acciones;
};

// The Qt classes the floor builds.
inline const std::vector<const QMetaObject *> &pisoClasesConocidas()
{
    static const std::vector<const QMetaObject *> conocidas = {
        &QLabel::staticMetaObject,
        &QLineEdit::staticMetaObject,
        &QComboBox::staticMetaObject,
        &QPushButton::staticMetaObject,
        &QToolButton::staticMetaObject,
        &QCheckBox::staticMetaObject,
        &QRadioButton::staticMetaObject,
        &QSpinBox::staticMetaObject,
        &QDoubleSpinBox::staticMetaObject,
        &QDateTimeEdit::staticMetaObject,
        &QGroupBox::staticMetaObject,
        &QTabWidget::staticMetaObject,
        &QAbstractItemView::staticMetaObject,
        &QTextEdit::staticMetaObject,
        &QPlainTextEdit::staticMetaObject,
        &QProgressBar::staticMetaObject,
        &QToolBar::staticMetaObject,
        &QScrollArea::staticMetaObject,
        &QFrame::staticMetaObject,
    };
    return conocidas;
}

// The Qt class a widget is built on, among those the floor builds.
inline const QMetaObject *pisoClaseQt(const QWidget &w)
{
    for (const QMetaObject *m = w.metaObject(); m != nullptr; m = m->superClass()) {
        for (const QMetaObject *c : pisoClasesConocidas()) {
            if (m == c) {
                return c;
            }
        }
    }
    return &QWidget::staticMetaObject;
}

// A widget's Qt class and the text it shows (a label's, a button's, an edit's, a group's title).
inline PisoWidget pisoWidget(const QWidget &w)
{
    PisoWidget pw;
    pw.clase = pisoClaseQt(w);
    pw.oculto = w.isHidden();
    if (auto *etiqueta = qobject_cast<const QLabel *>(&w)) {
        pw.texto = etiqueta->text();
    } else if (auto *boton = qobject_cast<const QAbstractButton *>(&w)) {
        pw.texto = boton->text();
    } else if (auto *edit = qobject_cast<const QLineEdit *>(&w)) {
        pw.texto = edit->text();
    } else if (auto *grupo = qobject_cast<const QGroupBox *>(&w)) {
        pw.texto = grupo->title();
    }
    return pw;
}

// The tab widget whose page w is, if it is one.
inline const QTabWidget *pisoPestanasDe(const QWidget &w)
{
    const QWidget *pila = w.parentWidget();
    return pila != nullptr ? qobject_cast<const QTabWidget *>(pila->parentWidget()) : nullptr;
}

// The widgets under w, as the floor builds them: the parts Qt makes inside its own compound
// widgets (a combo's list, a spin box's edit, a view's headers and scroll bars, a tab bar, a tool
// bar's buttons, which the floor's tool bar makes from the same actions) come with the compound
// widget and are not counted. orden gets them in the same order; enPestanas and enPagina say the
// page of a tab widget that w lies on.
inline void pisoCensaHijos(const QWidget &w, PisoVentana &v, std::vector<const QWidget *> &orden,
                           int enPestanas = -1, int enPagina = -1)
{
    for (QObject *objeto : w.children()) {
        auto *hijo = qobject_cast<QWidget *>(objeto);
        if (hijo == nullptr || hijo->isWindow() || qobject_cast<QTabBar *>(hijo) != nullptr ||
            qobject_cast<QScrollBar *>(hijo) != nullptr) {
            continue;
        }
        int suPestanas = enPestanas;
        int suPagina = enPagina;
        if (const QTabWidget *t = pisoPestanasDe(*hijo)) {
            if (const auto lugar = std::find(orden.begin(), orden.end(), t); lugar != orden.end()) {
                suPestanas = int(lugar - orden.begin());
                suPagina = t->indexOf(hijo);
            }
        }
        if (hijo->objectName().startsWith(QLatin1String("qt_"))) {
            pisoCensaHijos(*hijo, v, orden, suPestanas, suPagina);
            continue;
        }
        PisoWidget pw = pisoWidget(*hijo);
        pw.pestanas = suPestanas;
        pw.pagina = suPagina;
        bool compuesto = false;
        if (auto *combo = qobject_cast<QComboBox *>(hijo)) {
            for (int i = 0; i < combo->count(); ++i) {
                pw.elementos << combo->itemText(i);
            }
            compuesto = true;
        } else if (auto *barra = qobject_cast<QToolBar *>(hijo)) {
            for (const QAction *accion : barra->actions()) {
                pw.elementos << accion->text();
            }
            compuesto = true;
        } else if (auto *pestanas = qobject_cast<QTabWidget *>(hijo)) {
            for (int i = 0; i < pestanas->count(); ++i) {
                pw.elementos << pestanas->tabText(i);
            }
        } else if (auto *vista = qobject_cast<QAbstractItemView *>(hijo)) {
            compuesto = true;
            if (const QAbstractItemModel *m = vista->model()) {
                PisoGrid g;
                g.renglones = m->rowCount();
                for (int c = 0; c < m->columnCount(); ++c) {
                    g.titulos << m->headerData(c, Qt::Horizontal).toString();
                }
                for (int r = 0; r < g.renglones; ++r) {
                    for (int c = 0; c < m->columnCount(); ++c) {
                        g.celdas << m->index(r, c).data().toString();
                    }
                }
                v.grids.push_back(std::move(g));
                continue;
            }
        } else if (qobject_cast<QAbstractSpinBox *>(hijo) != nullptr ||
                   qobject_cast<QTextEdit *>(hijo) != nullptr ||
                   qobject_cast<QPlainTextEdit *>(hijo) != nullptr) {
            compuesto = true;
        }
        v.widgets.push_back(std::move(pw));
        orden.push_back(hijo);
        if (!compuesto) {
            pisoCensaHijos(*hijo, v, orden, suPestanas, suPagina);
        }
    }
}

// The census of a window; orden, when given, gets its widgets in the census's order.
inline PisoVentana pisoCensa(const QWidget &ventana, bool dialogo,
                             std::vector<const QWidget *> *orden = nullptr)
{
    PisoVentana v;
    v.tamano = ventana.size();
    v.dialogo = dialogo;
    std::vector<const QWidget *> propio;
    pisoCensaHijos(ventana, v, orden != nullptr ? *orden : propio);
    return v;
}

// A census written for a program of its own to build (see bench/piso_qt_programa.cpp): each
// widget's Qt class goes by its name.
constexpr quint32 kPisoCensoVersion = 1;

inline bool pisoEscribeCenso(const std::vector<PisoVentana> &ventanas, const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QDataStream out(&f);
    out << kPisoCensoVersion << quint32(ventanas.size());
    for (const PisoVentana &v : ventanas) {
        out << v.tamano << v.dialogo << v.pintada << quint32(v.widgets.size());
        for (const PisoWidget &w : v.widgets) {
            out << QByteArray(w.clase->className()) << w.texto << w.elementos << w.oculto;
        }
        out << quint32(v.grids.size());
        for (const PisoGrid &g : v.grids) {
            out << g.titulos << qint32(g.renglones) << g.celdas;
        }
    }
    return out.status() == QDataStream::Ok && f.flush();
}

// The census read back; false when the file is missing, of another version or cut short, or names
// a class the floor does not build.
inline bool pisoLeeCenso(const QString &archivo, std::vector<PisoVentana> &ventanas)
{
    ventanas.clear();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDataStream in(&f);
    quint32 version = 0;
    quint32 cuantas = 0;
    in >> version >> cuantas;
    if (version != kPisoCensoVersion) {
        return false;
    }
    for (quint32 i = 0; i < cuantas && in.status() == QDataStream::Ok; ++i) {
        PisoVentana v;
        quint32 widgets = 0;
        in >> v.tamano >> v.dialogo >> v.pintada >> widgets;
        for (quint32 k = 0; k < widgets && in.status() == QDataStream::Ok; ++k) {
            PisoWidget w;
            QByteArray clase;
            in >> clase >> w.texto >> w.elementos >> w.oculto;
            w.clase = clase == QWidget::staticMetaObject.className() ? &QWidget::staticMetaObject : nullptr;
            for (const QMetaObject *c : pisoClasesConocidas()) {
                if (clase == c->className()) {
                    w.clase = c;
                }
            }
            if (w.clase == nullptr) {
                return false;
            }
            v.widgets.push_back(std::move(w));
        }
        quint32 grids = 0;
        in >> grids;
        for (quint32 k = 0; k < grids && in.status() == QDataStream::Ok; ++k) {
            PisoGrid g;
            qint32 renglones = 0;
            in >> g.titulos >> renglones >> g.celdas;
            g.renglones = renglones;
            v.grids.push_back(std::move(g));
        }
        ventanas.push_back(std::move(v));
    }
    return in.status() == QDataStream::Ok && ventanas.size() == cuantas;
}

// The texts of a census grid, through the least a table model does.
class PisoModelo final : public QAbstractTableModel
{
public:
    explicit PisoModelo(const PisoGrid &grid, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_grid(grid)
    {}
    int rowCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() ? 0 : m_grid.renglones;
    }
    int columnCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() ? 0 : int(m_grid.titulos.size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid()) {
            return {};
        }
        return m_grid.celdas.value(i.row() * columnCount() + i.column());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) {
            return QAbstractTableModel::headerData(seccion, o, role);
        }
        return m_grid.titulos.value(seccion);
    }

private:
    const PisoGrid &m_grid;
};

inline QWidget *pisoCreaWidget(const PisoWidget &pw)
{
    const QMetaObject *c = pw.clase;
    QWidget *w = nullptr;
    if (c == &QLabel::staticMetaObject) {
        w = new QLabel(pw.texto);
    } else if (c == &QLineEdit::staticMetaObject) {
        w = new QLineEdit(pw.texto);
    } else if (c == &QComboBox::staticMetaObject) {
        auto *combo = new QComboBox;
        combo->addItems(pw.elementos);
        w = combo;
    } else if (c == &QPushButton::staticMetaObject) {
        w = new QPushButton(pw.texto);
    } else if (c == &QToolButton::staticMetaObject) {
        auto *boton = new QToolButton;
        boton->setText(pw.texto);
        w = boton;
    } else if (c == &QCheckBox::staticMetaObject) {
        w = new QCheckBox(pw.texto);
    } else if (c == &QRadioButton::staticMetaObject) {
        w = new QRadioButton(pw.texto);
    } else if (c == &QSpinBox::staticMetaObject) {
        w = new QSpinBox;
    } else if (c == &QDoubleSpinBox::staticMetaObject) {
        w = new QDoubleSpinBox;
    } else if (c == &QDateTimeEdit::staticMetaObject) {
        w = new QDateEdit;
    } else if (c == &QGroupBox::staticMetaObject) {
        w = new QGroupBox(pw.texto);
    } else if (c == &QTextEdit::staticMetaObject) {
        w = new QTextEdit;
    } else if (c == &QPlainTextEdit::staticMetaObject) {
        w = new QPlainTextEdit;
    } else if (c == &QToolBar::staticMetaObject) {
        auto *barra = new QToolBar;
        for (const QString &texto : pw.elementos) {
            barra->addAction(texto);
        }
        w = barra;
    } else if (c == &QProgressBar::staticMetaObject) {
        w = new QProgressBar;
    } else if (c == &QScrollArea::staticMetaObject) {
        w = new QScrollArea;
    } else if (c == &QFrame::staticMetaObject) {
        w = new QFrame;
    } else {
        w = new QWidget;
    }
    return w;
}

// The window built again from plain Qt widgets: its tab widgets' pages take its other widgets
// in turn, two to a row of a grid layout (asked to, each widget of a known page goes on that
// page), and its grids go below. creados, when given, gets the widget built for each of the
// census's.
inline std::unique_ptr<QWidget> pisoConstruye(const PisoVentana &v,
                                              std::vector<std::unique_ptr<PisoModelo>> &modelos,
                                              std::vector<QWidget *> *creados = nullptr,
                                              bool enSusPaginas = false)
{
    if (creados != nullptr) {
        creados->assign(v.widgets.size(), nullptr);
    }
    std::unique_ptr<QWidget> ventana = v.dialogo ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    auto *raiz = new QVBoxLayout(ventana.get());
    std::vector<QGridLayout *> hojas;
    // The first page of each tab widget among the pages, by the tab widget's place.
    std::map<int, std::size_t> primeras;
    for (const PisoWidget &pw : v.widgets) {
        if (pw.clase != &QTabWidget::staticMetaObject) {
            continue;
        }
        primeras[int(&pw - v.widgets.data())] = hojas.size();
        auto *pestanas = new QTabWidget;
        if (creados != nullptr) {
            (*creados)[std::size_t(&pw - v.widgets.data())] = pestanas;
        }
        for (const QString &texto : pw.elementos) {
            auto *pagina = new QWidget;
            hojas.push_back(new QGridLayout(pagina));
            pestanas->addTab(pagina, texto);
        }
        raiz->addWidget(pestanas);
    }
    if (hojas.empty()) {
        hojas.push_back(new QGridLayout);
        raiz->addLayout(hojas.front());
    }
    std::vector<int> puestos(hojas.size(), 0);
    std::size_t hoja = 0;
    for (const PisoWidget &pw : v.widgets) {
        if (pw.clase == &QTabWidget::staticMetaObject) {
            continue;
        }
        QWidget *w = pisoCreaWidget(pw);
        if (creados != nullptr) {
            (*creados)[std::size_t(&pw - v.widgets.data())] = w;
        }
        // Asked to, a widget of a known page goes on it; the others over the pages in turn.
        const auto primera = enSusPaginas ? primeras.find(pw.pestanas) : primeras.end();
        const std::size_t suya = primera != primeras.end() && pw.pagina >= 0 &&
                                         primera->second + std::size_t(pw.pagina) < hojas.size()
                                     ? primera->second + std::size_t(pw.pagina)
                                     : hoja;
        const int puesto = puestos[suya]++;
        hojas[suya]->addWidget(w, puesto / 2, puesto % 2);
        if (pw.oculto) {
            w->hide();
        }
        if (suya == hoja) {
            hoja = (hoja + 1) % hojas.size();
        }
    }
    for (const PisoGrid &g : v.grids) {
        modelos.push_back(std::make_unique<PisoModelo>(g));
        auto *vista = new QTableView;
        vista->setModel(modelos.back().get());
        raiz->addWidget(vista);
    }
    ventana->resize(v.tamano);
    return ventana;
}

// Watches for a painted window.
class PisoPintura final : public QObject
{
public:
    bool pintada = false;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        pintada = pintada || evento->type() == QEvent::Paint;
        return false;
    }
};

// What the step did in the window, done again in the floor's widgets of the same places: the
// set-up before its first paint, or the rest, in their order. A page is brought forward as the
// program does, without waiting for its paint. Keys go as a user types into a field: into an
// edit, the window active and settled, the edit focused and its text selected, the keys, and
// the window settled again; into a combo, the combo focused and the keys.
inline void pisoRehace(QWidget &ventana, const PisoVentana &v, const std::vector<QWidget *> &creados,
                       bool previas)
{
    for (std::size_t i = 0; i < v.acciones.size();) {
        const PisoAccion &a = v.acciones[i];
        QWidget *destino = a.widget < creados.size() ? creados[a.widget] : nullptr;
        std::size_t fin = i + 1;
        while (a.pagina < 0 && fin < v.acciones.size() && v.acciones[fin].pagina < 0 &&
               v.acciones[fin].widget == a.widget && v.acciones[fin].previa == a.previa) {
            ++fin;
        }
        if (destino == nullptr || a.previa != previas) {
            i = fin;
            continue;
        }
        if (a.pagina >= 0) {
            if (auto *pestanas = qobject_cast<QTabWidget *>(destino)) {
                pestanas->setCurrentIndex(a.pagina);
            }
            i = fin;
            continue;
        }
        auto *edit = qobject_cast<QLineEdit *>(destino);
        if (edit != nullptr) {
            QApplication::setActiveWindow(&ventana);
            QCoreApplication::processEvents();
        }
        destino->setFocus(Qt::OtherFocusReason);
        if (edit != nullptr) {
            edit->selectAll();
        }
        for (std::size_t k = i; k < fin; ++k) {
            const PisoAccion &t = v.acciones[k];
            QKeyEvent press(QEvent::KeyPress, t.tecla, t.modificadores, t.texto);
            QApplication::sendEvent(destino, &press);
            QKeyEvent release(QEvent::KeyRelease, t.tecla, t.modificadores, t.texto);
            QApplication::sendEvent(destino, &release);
        }
        if (edit != nullptr) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        i = fin;
    }
}

// A window built, shown and laid out, painted where the step's was, and hidden; asked to (creados
// holds its widgets), the pages the step brought forward and the keys it typed in it are done
// again too.
inline void pisoEnsena(QWidget &ventana, const PisoVentana &v,
                       const std::vector<QWidget *> *creados = nullptr)
{
    PisoPintura pintura;
    ventana.installEventFilter(&pintura);
    if (creados != nullptr) {
        pisoRehace(ventana, v, *creados, true);
    }
    ventana.show();
    for (int vuelta = 0; v.pintada && !pintura.pintada && vuelta < 100; ++vuelta) {
        QCoreApplication::processEvents();
    }
    if (creados != nullptr) {
        pisoRehace(ventana, v, *creados, false);
    }
    ventana.hide();
    ventana.removeEventFilter(&pintura);
}

// The window built, shown and laid out, painted where the step's was, what the step did in it done
// again when asked, and closed.
inline void pisoMuestra(const PisoVentana &v, bool rehace = false)
{
    std::vector<std::unique_ptr<PisoModelo>> modelos;
    std::vector<QWidget *> creados;
    std::unique_ptr<QWidget> ventana = pisoConstruye(v, modelos, &creados, rehace);
    pisoEnsena(*ventana, v, rehace ? &creados : nullptr);
    ventana.reset();
}

// The floor of a step's windows: those the step showed again are built once, here, and each
// run shows them again as the program does; the others are built anew in every run. Asked to,
// each run also brings forward the pages the step brought forward and types the keys it typed.
class PisoPiso final
{
public:
    explicit PisoPiso(std::vector<PisoVentana> ventanas, bool rehace = false)
        : m_ventanas(std::move(ventanas))
        , m_rehace(rehace)
    {
        for (const PisoVentana &v : m_ventanas) {
            m_creados.emplace_back();
            m_hechas.push_back(v.reusada ? pisoConstruye(v, m_modelos, &m_creados.back(), m_rehace)
                                         : nullptr);
        }
    }
    void muestra() const
    {
        for (std::size_t i = 0; i < m_ventanas.size(); ++i) {
            if (m_hechas[i] != nullptr) {
                pisoEnsena(*m_hechas[i], m_ventanas[i], m_rehace ? &m_creados[i] : nullptr);
            } else {
                pisoMuestra(m_ventanas[i], m_rehace);
            }
        }
    }
    const std::vector<PisoVentana> &ventanas() const { return m_ventanas; }

private:
    std::vector<PisoVentana> m_ventanas;
    bool m_rehace = false;
    std::vector<std::unique_ptr<PisoModelo>> m_modelos;
    std::vector<std::unique_ptr<QWidget>> m_hechas;
    std::vector<std::vector<QWidget *>> m_creados;
};

// The grid printed to a PDF file as a plain table (a heading, the titles, row after row, as many
// pages as it takes); false when no file was written. Like the measured steps, it does not read
// its print back: that is a check, not the print's work.
inline bool pisoImprimePdf(const PisoGrid &g, const QString &heading, const QString &archivo)
{
    {
        QPdfWriter pdf(archivo);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setResolution(72);
        QPainter painter(&pdf);
        const int columnas = qMax(1, int(g.titulos.size()));
        const int ancho = painter.viewport().width() / columnas;
        const int alto = painter.fontMetrics().height() + 2;
        const int fin = painter.viewport().height() - alto;
        int y = alto;
        const auto renglon = [&](const auto &texto) {
            for (int c = 0; c < columnas; ++c) {
                painter.drawText(QRect(c * ancho, y, ancho, alto), Qt::AlignLeft | Qt::AlignVCenter,
                                 texto(c));
            }
            y += alto;
        };
        painter.drawText(QRect(0, y, painter.viewport().width(), alto), Qt::AlignLeft, heading);
        y += alto;
        renglon([&g](int c) { return g.titulos.value(c); });
        for (int r = 0; r < g.renglones; ++r) {
            if (y > fin) {
                pdf.newPage();
                y = alto;
            }
            renglon([&g, r, columnas](int c) { return g.celdas.value(r * columnas + c); });
        }
    }
    return QFileInfo(archivo).size() > 0;
}

// Takes the census of each window that opens while it lives: the windows of their own other than
// the main one (none when it is null, as while the main window itself opens) and the main
// window's pages. Each is counted once, as it was when it closed or when the watch ended. The
// widgets of the main window that the step repainted make one more window, of the main window's
// size, painted once.
class PisoVigia final : public QObject
{
public:
    PisoVigia(const QWidget *principal, const QTabWidget *paginas)
        : m_principal(principal)
        , m_paginas(paginas)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            m_previas.push_back(w);
        }
        if (m_paginas != nullptr) {
            for (int i = 0; i < m_paginas->count(); ++i) {
                m_previas.push_back(m_paginas->widget(i));
            }
            // A page the program keeps out of the tabs, to dock again at the next opening of its
            // screen, is one too.
            if (const auto *pila =
                    m_paginas->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                for (QWidget *w : pila->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (!previa(*w)) {
                        m_previas.push_back(w);
                    }
                }
            }
        }
        qApp->installEventFilter(this);
    }
    ~PisoVigia() override { qApp->removeEventFilter(this); }

    std::vector<PisoVentana> ventanas()
    {
        qApp->removeEventFilter(this);
        std::vector<PisoVentana> todas;
        for (Vista &vista : m_vistas) {
            if (!vista.cerrada && vista.ventana != nullptr) {
                censa(vista);
            }
            vista.censo.pintada = vista.pintada;
            vista.censo.reusada = vista.reusada;
            todas.push_back(vista.censo);
        }
        if (!m_repintados.widgets.empty()) {
            m_repintados.tamano = m_principal->size();
            m_repintados.dialogo = false;
            m_repintados.pintada = true;
            todas.push_back(m_repintados);
        }
        return todas;
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!objeto->isWidgetType()) {
            return false;
        }
        auto *w = static_cast<QWidget *>(objeto);
        switch (evento->type()) {
        case QEvent::Show:
            if (observada(*w) == nullptr && (esVentana(*w) || esPagina(*w))) {
                Vista vista;
                vista.ventana = w;
                vista.dialogo = esVentana(*w);
                vista.reusada = previa(*w);
                m_vistas.push_back(std::move(vista));
                vigilaModelos(*w);
                // The pages its tab widgets show as it opens.
                for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
                    anotaPagina(m_vistas.back(), *t, t->currentIndex());
                }
            } else if (const QTabWidget *t = pisoPestanasDe(*w)) {
                if (Vista *vista = contiene(*t); vista != nullptr && !vista->cerrada) {
                    anotaPagina(*vista, *t, t->indexOf(w));
                }
            }
            break;
        case QEvent::Paint:
            if (Vista *vista = observada(*w)) {
                vista->pintada = true;
            } else if (m_principal != nullptr && m_principal->isAncestorOf(w) && !enVista(*w)) {
                pintaPrincipal(*w);
            }
            break;
        case QEvent::KeyPress:
            if (qobject_cast<QLineEdit *>(w) != nullptr || qobject_cast<QComboBox *>(w) != nullptr) {
                if (Vista *vista = contiene(*w); vista != nullptr && !vista->cerrada) {
                    const auto *tecla = static_cast<const QKeyEvent *>(evento);
                    PisoAccion a;
                    a.tecla = tecla->key();
                    a.modificadores = tecla->modifiers();
                    a.texto = tecla->text();
                    a.previa = !vista->pintada;
                    vista->acciones.emplace_back(w, std::move(a));
                }
            }
            break;
        case QEvent::Hide:
            if (Vista *vista = observada(*w); vista != nullptr && !vista->cerrada) {
                censa(*vista);
                vista->cerrada = true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Vista
    {
        QPointer<QWidget> ventana;
        PisoVentana censo;
        bool dialogo = true;
        bool pintada = false;
        bool censada = false;
        bool cerrada = false;
        bool reusada = false;
        // The pages brought forward and the keys typed, each with the widget it was done in.
        std::vector<std::pair<QPointer<QWidget>, PisoAccion>> acciones;
    };

    static void anotaPagina(Vista &vista, const QTabWidget &t, int pagina)
    {
        if (pagina < 0) {
            return;
        }
        PisoAccion a;
        a.pagina = pagina;
        a.previa = !vista.pintada;
        vista.acciones.emplace_back(const_cast<QTabWidget *>(&t), std::move(a));
    }

    bool previa(const QWidget &w) const
    {
        for (const QPointer<QWidget> &p : m_previas) {
            if (p == &w) {
                return true;
            }
        }
        return false;
    }

    bool esVentana(const QWidget &w) const
    {
        const Qt::WindowType tipo = w.windowType();
        return w.isWindow() && &w != m_principal && (tipo == Qt::Window || tipo == Qt::Dialog);
    }
    bool esPagina(const QWidget &w) const
    {
        return m_paginas != nullptr && w.parentWidget() != nullptr &&
               w.parentWidget()->parentWidget() == m_paginas && qobject_cast<const QTabBar *>(&w) == nullptr;
    }
    Vista *contiene(const QWidget &w)
    {
        for (Vista &vista : m_vistas) {
            if (vista.ventana != nullptr && vista.ventana->isAncestorOf(&w)) {
                return &vista;
            }
        }
        return nullptr;
    }
    bool enVista(const QWidget &w) const
    {
        for (const Vista &vista : m_vistas) {
            if (vista.ventana != nullptr && vista.ventana->isAncestorOf(&w)) {
                return true;
            }
        }
        return false;
    }
    // A widget of the main window repainted by the step (the active values' band, the status
    // bar): the floor paints one of its kind, once.
    void pintaPrincipal(const QWidget &w)
    {
        for (const QPointer<const QWidget> &visto : m_vistosPrincipal) {
            if (visto == &w) {
                return;
            }
        }
        m_vistosPrincipal.push_back(&w);
        m_repintados.widgets.push_back(pisoWidget(w));
    }
    Vista *observada(const QWidget &w)
    {
        for (Vista &vista : m_vistas) {
            if (vista.ventana == &w) {
                return &vista;
            }
        }
        return nullptr;
    }
    static qsizetype celdas(const PisoVentana &v)
    {
        qsizetype n = 0;
        for (const PisoGrid &g : v.grids) {
            n += g.celdas.size();
        }
        return n;
    }
    // The census when the window closes, unless it showed more rows before: a window may empty its
    // grids as it closes.
    // What was done so far goes by the places of its widgets in the census (a widget the floor
    // does not build, as a grid's cell editor, gets nothing).
    static void censa(Vista &vista)
    {
        std::vector<const QWidget *> orden;
        PisoVentana censo = pisoCensa(*vista.ventana, vista.dialogo, &orden);
        if (!vista.censada || celdas(censo) >= celdas(vista.censo)) {
            vista.censo = std::move(censo);
        }
        vista.censo.acciones.clear();
        for (const auto &[widget, accion] : vista.acciones) {
            const auto lugar = std::find(orden.begin(), orden.end(), widget.data());
            if (widget != nullptr && lugar != orden.end() &&
                std::size_t(lugar - orden.begin()) < vista.censo.widgets.size()) {
                PisoAccion a = accion;
                a.widget = std::size_t(lugar - orden.begin());
                vista.censo.acciones.push_back(std::move(a));
            }
        }
        vista.censada = true;
    }
    // Before a grid of the window loses rows, the census of what it showed.
    void vigilaModelos(QWidget &w)
    {
        QPointer<QWidget> ventana(&w);
        const auto antes = [this, ventana] {
            if (Vista *vista = ventana != nullptr ? observada(*ventana) : nullptr;
                vista != nullptr && !vista->cerrada) {
                censa(*vista);
            }
        };
        for (QAbstractItemView *vista : w.findChildren<QAbstractItemView *>()) {
            if (QAbstractItemModel *m = vista->model()) {
                connect(m, &QAbstractItemModel::modelAboutToBeReset, this, antes);
                connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, antes);
                connect(m, &QAbstractItemModel::layoutAboutToBeChanged, this, antes);
            }
        }
    }

    const QWidget *m_principal;
    const QTabWidget *m_paginas;
    std::vector<Vista> m_vistas;
    // The windows and the main window's pages there before the watch.
    std::vector<QPointer<QWidget>> m_previas;
    std::vector<QPointer<const QWidget>> m_vistosPrincipal;
    PisoVentana m_repintados;
};

} // namespace cardo
