#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>

// A two-dimensional array of dynamic values, indexed (row, column), both from
// 0. Rows run in the first dimension, columns in the second. An array with
// no rows stands for an array without elements. Held in a QVariant it is the
// "array with a second dimension" of the value tests.
class Array2D
{
public:
    Array2D() = default;
    Array2D(int rows, int columns) { resize(rows, columns); }

    // Resizes, keeping the cells that stay inside the new bounds.
    void resize(int rows, int columns)
    {
        QList<QVariant> cells(qsizetype(rows) * columns);
        for (int r = 0; r < qMin(rows, m_rows); ++r)
            for (int c = 0; c < qMin(columns, m_columns); ++c)
                cells[qsizetype(r) * columns + c] = at(r, c);
        m_cells = std::move(cells);
        m_rows = rows;
        m_columns = columns;
    }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int upperBound1() const { return m_rows - 1; } // last row
    int upperBound2() const { return m_columns - 1; } // last column
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }

    const QVariant &at(int row, int column) const { return m_cells.at(qsizetype(row) * m_columns + column); }
    QVariant &operator()(int row, int column) { return m_cells[qsizetype(row) * m_columns + column]; }
    void set(int row, int column, const QVariant &value) { (*this)(row, column) = value; }

    // Exchanges two whole rows.
    void swapRows(int a, int b)
    {
        for (int c = 0; c < m_columns; ++c)
            std::swap((*this)(a, c), (*this)(b, c));
    }

    bool operator==(const Array2D &other) const = default;

private:
    int m_rows = 0;
    int m_columns = 0;
    QList<QVariant> m_cells;
};

Q_DECLARE_METATYPE(Array2D)
