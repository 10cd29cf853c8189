#pragma once

#include "common/Array2D.h"
#include "common/CSuperSort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Growable arrays. Text arrays are QStringList, 32-bit arrays QList<qint32>,
// Boolean arrays QList<bool>, arrays of dynamic values QVariantList, tables
// Array2D. All start at index 0.
//
// A list without entries is one element holding the empty value ("", 0,
// False); an empty QList stands for an array that was never dimensioned and
// is treated like that form. The first append fills element 0; later appends
// add at the end (amortised, no copy of the whole array). Because element 0
// may legitimately hold an empty value, the appends take a slot-0-used flag:
// while it is false and the array is in the one-empty-element form, an append
// fills element 0, and an empty value put there sets the flag, so that the
// next append grows the array. Keep one flag variable for a series of appends
// to keep leading empty values.

// Appends text (spaces trimmed first when trim is true).
void Array_Item_Append(const QString &value, QStringList &array, bool &slot0Used, bool trim);
// The same with a fresh flag, trimmed.
void Array_Item_Append(const QString &value, QStringList &array);
// Like Array_Item_Append with 0 / False as the empty value and no trimming;
// with the flag set they always grow, also right after dimensioning.
void Array_Long_Append(qint32 value, QList<qint32> &array, bool &slot0Used);
void Array_Boolean_Append(bool value, QList<bool> &array, bool &slot0Used);
// Appends to an array of dynamic values: an undimensioned array becomes the
// value alone; an array whose elements are all empty (never assigned) gets
// the value in element 0; otherwise the array grows.
void Array_Variant_Append(const QVariant &value, QVariantList &array);
// Appends the trimmed value with a fresh flag unless it is already there (any
// case); true when appended.
bool Array_Item_AppendUnique(const QString &value, QStringList &array);
// Appends folder + name when withFolder is true, else the name, uniquely.
bool Array_Path_AppendUnique(bool withFolder, const QString &name, const QString &folder, QStringList &array);
// Appends every element of source (nothing when it has no content), uniquely
// or through Array_Item_Append with the caller's flags.
void Array_Items_Append(const QStringList &source, QStringList &target, bool unique, bool &slot0Used, bool trim);

// Searching. Counts are of matching elements; *index receives the index of
// the last match counted (untouched when there is none).
int Array_Item_Find(const QStringList &array, const QString &value, bool ignoreCase, bool stopAtFirst,
                    int *index = nullptr);
int Array_Variant_Item_Find(const QVariantList &array, const QVariant &value, bool stopAtFirst, int *index = nullptr);
int Array_Item_FindContaining(const QStringList &array, const QString &text, bool stopAtFirst, int *index = nullptr);
int Array_Item_FindContained(const QStringList &array, const QString &text, bool stopAtFirst, int *index = nullptr);
// Elements whose file name (mode 0) or file name without extension (mode 1)
// equals that of name, any case. names gets the compared part of name per
// match, indexes the element indexes. Returns the count.
int Array_Paths_FindByName(const QStringList &paths, const QString &name, int mode, QStringList &names,
                           QList<qint32> &indexes);
// The element before index, or "" at the start.
QString Array_Item_Previous_Get(const QStringList &array, int index);
// The shortest element (ties to the later one; after an empty element the
// next one wins whatever its length).
QString Array_ShortestItem_Get(const QStringList &array, int *index = nullptr);
// True when a row holds the value in the column; *row and *foundColumn get
// the first match.
bool Array2D_Item_Find(const Array2D &array, const QString &value, bool ignoreCase, int *row, int column,
                       int *foundColumn = nullptr);
// 2 for a table, 1 for a one-dimensional array, 0 for anything else.
int Array_Dimensions_Get(const QVariant &array);
// The number of columns: the table's columns, 1 for anything else.
int Array_IsTwoDimensional(const QVariant &array);
int Array_IsTwoDimensional(const Array2D &array);
// Same size and equal elements (any case when asked). Two arrays without
// content are equal.
bool Array_Equals(const QStringList &a, const QStringList &b, bool ignoreCase);

// Changing.
// Inserts after index (index -1 inserts at the front); false when index is out of range.
bool Array_Item_InsertAfter(const QVariant &value, QVariantList &array, int index);
// Removes the element at index (nothing above the last index); the other
// elements stay untouched. Removing the only element leaves one empty element.
void Array_Item_Remove(QStringList &array, int index, bool &slot0Used);
// Removes every element equal to the value (any case), elements untouched.
void Array_Item_RemoveValue(const QString &value, QStringList &array, bool &slot0Used);
// Replaces every occurrence (any case) in every element; true when any element held it.
bool Array_Text_Replace(QStringList &array, const QString &find, const QString &replacement);
// Appends the row's cells as trimmed texts (one flag for the call); the target is not reset.
void Array2D_Column_Get(const Array2D &array, int row, QStringList &target);
// Stores source element i into the row's column i.
void Array2D_Column_Set(Array2D &array, int row, const QStringList &source);

// Copying. Targets are reset to one empty element first.
void Array_String_OneDimensional_Copy(const QStringList &source, QStringList &target);
void Array_Variant_Copy(const QVariantList &source, QVariantList &target);
void Array_Long_Copy(const QList<qint32> &source, QList<qint32> &target);
void Array_ToVariant(const QStringList &source, QVariantList &target);
// Elements as trimmed texts; a null element raises error 94.
void Array_FromVariant(const QVariant &source, QStringList &target);

// Sorting through CSuperSort (data type 0 text by character code, 1 whole
// numbers, 2 dates; direction 0 ascending, 1 descending). Returns the
// engine's success flag.
bool Array_Sort(QStringList &array, int dataType, int direction, const SortParallel &parallel1 = {},
                const SortParallel &parallel2 = {}, const SortParallel &parallel3 = {});
bool Array_Sort(QVariantList &array, int dataType, int direction, const SortParallel &parallel1 = {},
                const SortParallel &parallel2 = {}, const SortParallel &parallel3 = {});
bool Array_Sort(QList<qint32> &array, int dataType, int direction, const SortParallel &parallel1 = {},
                const SortParallel &parallel2 = {}, const SortParallel &parallel3 = {});
bool Array_SortByColumn(Array2D &array, int column, int dataType, int direction);
bool Array_SortByColumn(QStringList &array, int column, int dataType, int direction);
// Longest element first; equal lengths keep no defined order.
void Array_SortByLength(QStringList &array);
// Sorts array[low..high] ascending in place (signed 32-bit comparison).
// Long sorts let pending events run, but only while a busy guard is up.
void Array_QuickSort(QList<qint32> &array, int low, int high);
