#pragma once
// The documents a book holds for an establishment's month, counted and deleted by the book itself.
// Each book module registers its own at start; the month tools of MesesLibros.h reach every book
// through them.

#include <cstdint>
#include <utility>
#include <vector>

namespace vt::books {

class BookMonth {
public:
    virtual ~BookMonth() = default;
    // The month's documents into `cuenta`; false when the count failed (the book shows why).
    virtual bool count(double& cuenta, int16_t mes, int32_t sucursal) const = 0;
    // Deletes the month's documents with their detail rows; false as soon as a step fails (shown).
    virtual bool remove(int16_t mes, int32_t sucursal) const = 0;
};

// A book's month made of the book's own functions: the counts add up (a failed one still lets the
// others count), the deletions run in order until one fails.
class BookMonthOf : public BookMonth {
public:
    using Count = bool (*)(double& cuenta, int16_t mes, int32_t sucursal);
    using Remove = bool (*)(int16_t mes, int32_t sucursal);
    BookMonthOf(std::vector<Count> cuentas, std::vector<Remove> borrados)
        : cuentas_(std::move(cuentas)), borrados_(std::move(borrados))
    {}
    bool count(double& cuenta, int16_t mes, int32_t sucursal) const override;
    bool remove(int16_t mes, int32_t sucursal) const override;

private:
    std::vector<Count> cuentas_;
    std::vector<Remove> borrados_;
};

// The books by the numbers MesesLibros takes: 1 remunerations, 2 withholdings, 3 purchases, 40
// national sales, 41 export sales, 43 receipts with their returns; in this order "all books" runs.
const std::vector<int16_t>& monthBooks();

// Registers a book's month; false when the book already has one (the first one stays) or the
// number is not a book's.
bool registerBookMonth(int16_t libro, const BookMonth& mes);
// The book's registered month, nullptr while none is.
const BookMonth* bookMonth(int16_t libro);

} // namespace vt::books
