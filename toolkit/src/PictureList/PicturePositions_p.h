#ifndef KIVUI_PICTUREPOSITIONS_P_H
#define KIVUI_PICTUREPOSITIONS_P_H

#include "Core/LumoraGlobal.h"

#include <QHash>
#include <QList>
#include <QVector>

namespace kivui {

// The list position of each picture by its lsh: a balanced tree in list order
// (a treap whose nodes count their subtree), so that putting a picture in or
// taking one out anywhere, and finding where one stands, each cost a
// logarithm of the count rather than a move of every later position.
class LUMORA_AUTOTEST_EXPORT PicturePositions
{
public:
    // Takes the lshs in list order, in one pass.
    void assign(const QVector<unsigned int>& lshs);
    // Puts the lshs, in list order, after the last, in one pass over them.
    void append(const QVector<unsigned int>& lshs);
    void clear();
    // Puts `lsh` at `index` (0 to the count).
    void insert(int index, unsigned int lsh);
    void remove(unsigned int lsh);
    // Takes the listed lshs out (unknown ones are passed over): a few of many
    // one at a time, more in one pass over those that stay.
    void remove(const QList<unsigned int>& lshs);
    // The position of `lsh`, or -1.
    int position(unsigned int lsh) const;
    // The lsh at `index` (0 to the count - 1).
    unsigned int at(int index) const;
    // Up to `count` lshs from `first` on, in list order.
    QVector<unsigned int> lshs(int first, int count) const;
    QVector<unsigned int> lshs() const { return lshs(0, this->count()); }
    int count() const { return m_root < 0 ? 0 : m_nodes.at(m_root).size; }

private:
    struct Node
    {
        unsigned int lsh = 0;
        quint32 priority = 0;
        int left = -1;
        int right = -1;
        int parent = -1;
        int size = 1;
    };

    int newNode(unsigned int lsh);
    // Links `nodes`, in list order, into one tree and returns its root.
    int link(const QVector<int>& nodes);
    // The node at `index`, found from the root.
    int nodeAt(int index) const;
    // The node after `node` in list order, or -1.
    int nextNode(int node) const;
    int sizeOf(int node) const { return node < 0 ? 0 : m_nodes.at(node).size; }
    // A node's size from its children's.
    void recount(int node);
    void setLeft(int node, int child);
    void setRight(int node, int child);
    // Joins two trees, every node of `a` before every node of `b`.
    int merge(int a, int b);
    // Splits `tree` after its first `count` nodes.
    void split(int tree, int count, int* first, int* rest);

    QVector<Node> m_nodes;
    QVector<int> m_free;
    QHash<unsigned int, int> m_byLsh;
    int m_root = -1;
};

} // namespace kivui

#endif // KIVUI_PICTUREPOSITIONS_P_H
