#pragma once

#include <QToolBar>

class QAction;

namespace cardo {

class DataSource;

// The toolbar of the edit dialogs: the record navigator (first, prior, next, last) on the
// dialog's data source, then Agregar, Borrar, Modificar, Buscar, a break, Imprimir, Imprimir forma,
// Exportar, a break, and Cortar, Copiar, Pegar, Deshacer acting on the focused control. The
// dialog decides what each action does and when it is enabled; the bar cannot be moved or
// closed and offers no customisation menu.
class BarraEdicion final : public QToolBar
{
    Q_OBJECT
public:
    explicit BarraEdicion(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_source = source; }
    void setNavegadorEnabled(bool on);

    QAction *primero() const { return m_primero; }
    QAction *anterior() const { return m_anterior; }
    QAction *siguiente() const { return m_siguiente; }
    QAction *ultimo() const { return m_ultimo; }
    QAction *agregar() const { return m_agregar; }
    QAction *borrar() const { return m_borrar; }
    QAction *modificar() const { return m_modificar; }
    QAction *buscar() const { return m_buscar; }
    QAction *imprimir() const { return m_imprimir; }
    QAction *imprimirForma() const { return m_imprimirForma; }
    QAction *exportar() const { return m_exportar; }
    QAction *cortar() const { return m_cortar; }
    QAction *copiar() const { return m_copiar; }
    QAction *pegar() const { return m_pegar; }
    QAction *deshacer() const { return m_deshacer; }

    // The glyph of a leave button ("&Salir").
    static QPixmap glyphSalida();

private:
    void navega(int paso);
    void alFoco(const char *slot);

    DataSource *m_source = nullptr;
    QAction *m_primero;
    QAction *m_anterior;
    QAction *m_siguiente;
    QAction *m_ultimo;
    QAction *m_agregar;
    QAction *m_borrar;
    QAction *m_modificar;
    QAction *m_buscar;
    QAction *m_imprimir;
    QAction *m_imprimirForma;
    QAction *m_exportar;
    QAction *m_cortar;
    QAction *m_copiar;
    QAction *m_pegar;
    QAction *m_deshacer;
};

} // namespace cardo
