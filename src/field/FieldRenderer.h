#pragma once
#include "app/CardRecord.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QTimer>

struct Table;

// The size of a full-size card on the field; small cards are two thirds of it.
inline constexpr int CardWidth = 57;
inline constexpr int CardHeight = 65;

// Pictures kept between repaints up to a number of bytes: past it the cache starts again empty,
// and a picture larger than the whole budget is drawn without being kept.
template <typename Key, typename Picture = QImage>
class PictureCache {
public:
    explicit PictureCache(qsizetype budget)
        : budget_(budget)
    {
    }

    // The picture kept under the key, made by `make` the first time.
    template <typename Make>
    Picture Get(const Key& key, Make make)
    {
        if (const auto kept = pictures_.constFind(key); kept != pictures_.constEnd())
            return *kept;
        ++made_;
        Picture made = make();
        const qsizetype size = BytesOf(made);
        if (size > budget_)
            return made;
        if (bytes_ + size > budget_) {
            pictures_.clear();
            bytes_ = 0;
        }
        pictures_.insert(key, made);
        bytes_ += size;
        return made;
    }

    qsizetype Bytes() const { return bytes_; }
    // How many pictures were made because none was kept.
    int Made() const { return made_; }

private:
    static qsizetype BytesOf(const QImage& image) { return image.sizeInBytes(); }
    template <typename Parts>
    static qsizetype BytesOf(const Parts& parts)
    {
        return parts.Card.sizeInBytes() + parts.Text.sizeInBytes();
    }

    QHash<Key, Picture> pictures_;
    qsizetype bytes_ = 0;
    int made_ = 0;
    qsizetype budget_;
};

// The frame around a card: black for the other side's, a double blue one for an own card, a
// double dark red one for the own card selected.
enum class CardFrame : quint8 { Other, Own, Selected };

// Everything a card's picture on the field is made from, so that equal looks share a picture:
// the face (its picture or, without one, its face colour), the frame, the size, and the texts
// of the record with what of the card decides which are printed and where.
struct CardLook {
    quint64 Picture = 0; // the face picture's cache key; 0: filled with FaceColour
    Colour FaceColour = 0;
    CardFrame Frame = CardFrame::Other;
    bool Small = false;
    bool HasText = false;
    // The lines' rows round differently on odd and even rows.
    bool OddRow = false;
    std::int16_t CardNo = 0;
    std::int16_t Damage = 0;
    bool SpiritDoubled = false;
    std::int16_t TypeCode = 0;
    std::int16_t DisplayFlags = 0;
    Colour TextColour = 0;
    QString NameHalf1, NameHalf2, Spirit, TypeLine, StatNames, StatValues;

    friend bool operator==(const CardLook&, const CardLook&) = default;
};
size_t qHash(const CardLook& look, size_t seed = 0);

// A card's picture: face, frame and lines in one. Lines that reach past the card or lie on a
// see-through face are drawn over it from a picture of their own.
struct CardPicture {
    QImage Card;
    QImage Text;
};

// A comment's strip: its text, colour and whether its row is odd.
struct CommentLook {
    QString Text;
    QRgb Colour = 0;
    bool OddRow = false;

    friend bool operator==(const CommentLook&, const CommentLook&) = default;
};
size_t qHash(const CommentLook& look, size_t seed = 0);

// What the drawing keeps between repaints: each card's look drawn once at its size, with its
// frame and texts, and the comments on their strips, so a repaint of a full field stays quick.
// A full field of different cards fits; peers' long comments cannot make it grow past its
// budget.
struct FieldDrawCache {
    PictureCache<CardLook, CardPicture> Cards{40 << 20};
    // Comments on their white strips.
    PictureCache<CommentLook> Comments{16 << 20};

    qsizetype Bytes() const { return Cards.Bytes() + Comments.Bytes(); }
};

// Draws the whole field into table.FieldPicture at the field's size, shows it and brings the
// remark menu's list of field cards up to date. A repaint asked for and not yet drawn is done.
void RepaintField(Table& table);

// A repaint asked for while lines arrive: drawn once a display frame's time has passed, however
// many were asked for meanwhile.
class DeferredRepaint {
public:
    void Request(Table& table);
    bool Pending() const { return timer_.isActive(); }
    void Cancel() { timer_.stop(); }

private:
    QTimer timer_;
    Table* table_ = nullptr;
};

// The drawing alone: background, the other player's area, every card in slot order.
QImage DrawField(const Table& table, QSize size);
