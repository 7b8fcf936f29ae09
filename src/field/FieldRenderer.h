#pragma once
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
template <typename Key>
class PictureCache {
public:
    explicit PictureCache(qsizetype budget)
        : budget_(budget)
    {
    }

    // The picture kept under the key, made by `make` the first time.
    template <typename Make>
    QImage Get(const Key& key, Make make)
    {
        if (const auto kept = images_.constFind(key); kept != images_.constEnd())
            return *kept;
        ++made_;
        QImage made = make();
        const qsizetype size = made.sizeInBytes();
        if (size > budget_)
            return made;
        if (bytes_ + size > budget_) {
            images_.clear();
            bytes_ = 0;
        }
        images_.insert(key, made);
        bytes_ += size;
        return made;
    }

    qsizetype Bytes() const { return bytes_; }
    // How many pictures were made because none was kept.
    int Made() const { return made_; }

private:
    QHash<Key, QImage> images_;
    qsizetype bytes_ = 0;
    int made_ = 0;
    qsizetype budget_;
};

// What the drawing keeps between repaints: pictures scaled to the card size and laid-out texts,
// so a repaint of a full field stays quick. A full field of different cards fits; peers' long
// comments cannot make it grow past its budget.
struct FieldDrawCache {
    // A card's lines of text, drawn once onto a transparent picture.
    PictureCache<QString> TextBlocks{24 << 20};
    // Comments on their white strips.
    PictureCache<QString> Comments{16 << 20};
    PictureCache<quint64> Faces{24 << 20};

    qsizetype Bytes() const { return TextBlocks.Bytes() + Comments.Bytes() + Faces.Bytes(); }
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
