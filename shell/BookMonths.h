#pragma once
// An establishment's month counted and deleted across the books, each book by its own functions.

#include <cstdint>

// Documents of the book (0 all, 1 remunerations, 2 withholdings, 3 purchases, 40 national sales,
// 41 export sales, 43 receipts with their returns) in the establishment's month, as each book
// counts them; 0 for a number that is no book's.
double TotalMesLibros(int32_t sucursal, int16_t mes, int16_t libro);
// TotalMesLibros that tells a failed count (shown by the book's routine) from none: false when any
// count failed, the total then holding what the others counted.
bool ContarMesLibros(int32_t sucursal, int16_t mes, int16_t libro, double& total);
// Deletes the month's documents of the book (0 all, in the order above); false as soon as one
// deletion fails (the remaining ones are not run, so a caller's transaction can be rolled back
// whole).
bool BorraMesLibros(int32_t sucursal, int16_t mes, int16_t libro);
